#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <utility>

namespace qt {

Image::Image(int width, int height) {
    if (width > 0 && height > 0) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface_) SDL_FillRect(surface_, nullptr, 0);
    }
}

Image::Image(Image&& other) noexcept : surface_(std::exchange(other.surface_, nullptr)) {}

Image& Image::operator=(Image&& other) noexcept {
    if (this != &other) {
        if (surface_) SDL_FreeSurface(surface_);
        surface_ = std::exchange(other.surface_, nullptr);
    }
    return *this;
}

Image::~Image() {
    if (surface_) SDL_FreeSurface(surface_);
}

Image Image::Adopt(SDL_Surface* surface) {
    Image image;
    if (!surface) return image;
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) {
        image.surface_ = surface;
    } else {
        image.surface_ = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
    }
    return image;
}

Image Image::Load(const std::string& path, std::string* error) {
    Image image = Adopt(IMG_Load(path.c_str()));
    if (image.empty() && error) *error = SDL_GetError();
    return image;
}

bool Image::SavePng(const std::string& path, std::string* error) const {
    if (!surface_ || IMG_SavePNG(surface_, path.c_str()) != 0) {
        if (error) *error = surface_ ? SDL_GetError() : "empty image";
        return false;
    }
    return true;
}

int Image::width() const { return surface_ ? surface_->w : 0; }
int Image::height() const { return surface_ ? surface_->h : 0; }

Pixel Image::GetPixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {};
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const std::uint8_t* p = row + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Image::SetPixel(int x, int y, Pixel p) {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return;
    auto* q = static_cast<std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    q[0] = p.r;
    q[1] = p.g;
    q[2] = p.b;
    q[3] = p.a;
}

void Image::Blit(const Image& source, int x, int y) {
    if (!surface_ || !source.surface_) return;
    // A straight copy: the source replaces what is there, alpha included.
    SDL_SetSurfaceBlendMode(source.surface_, SDL_BLENDMODE_NONE);
    SDL_Rect to{x, y, source.width(), source.height()};
    SDL_BlitSurface(source.surface_, nullptr, surface_, &to);
}

} // namespace qt
