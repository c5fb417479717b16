/*
 * Owns one SDL surface, kept in RGBA byte order so that pixels can be read and written without
 * format checks. Loading and decoding pass through Adopt, which converts other formats. A null
 * surface is the empty image: it has size 0, reads give a default pixel and writes do nothing.
 * Decode can refuse an oversized PNG or JPEG from its header before any pixels are decoded.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

namespace qt {

namespace {
struct PictureSize {
    int width, height;
};

// Plain char may be signed, and then 0xFF would widen to a huge unsigned value.
unsigned Byte(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }
// High byte first: 0x02 then 0xEE gives 750.
unsigned Big16(std::string_view bytes, std::size_t at) { return Byte(bytes, at) << 8 | Byte(bytes, at + 1); }

/// The size a PNG or JPEG header declares, read without decoding; nothing for other formats.
std::optional<PictureSize> DeclaredSize(std::string_view bytes) {
    // The signature takes 8 bytes and the chunk length 4, so the name is at 12, the width at 16
    // and the height at 20, ending at byte 24.
    if (bytes.size() >= 24 && bytes.substr(0, 8) == "\x89PNG\r\n\x1a\n" && bytes.substr(12, 4) == "IHDR") {
        auto big32 = [&](std::size_t at) { return static_cast<long long>(Big16(bytes, at)) << 16 | Big16(bytes, at + 2); };
        // A declared side can exceed an int; capping it keeps it positive, so it still fails the
        // size limit instead of wrapping to a negative number.
        return PictureSize{static_cast<int>(std::min(big32(16), 1LL << 30)), static_cast<int>(std::min(big32(20), 1LL << 30))};
    }
    if (bytes.size() < 4 || Byte(bytes, 0) != 0xFF || Byte(bytes, 1) != 0xD8) return std::nullopt;
    // JPEG: walk the marker segments up to the frame header.
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (Byte(bytes, at) != 0xFF) return std::nullopt;
        const unsigned marker = Byte(bytes, at + 1);
        // Extra 0xFF bytes may pad the space before a marker, so move on by one and look again.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        // C4, C8 and CC lie in the range of frame headers but are not frame headers, so their
        // contents must not be read as a size.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > bytes.size()) return std::nullopt;
            // After the marker come a 2-byte length and a 1-byte precision, then the height at 5
            // and the width at 7.
            return PictureSize{static_cast<int>(Big16(bytes, at + 7)), static_cast<int>(Big16(bytes, at + 5))};
        }
        // The length counts its own two bytes but not the marker's: a length of 16 moves on by 18.
        // The step is at least 2, so the walk always ends.
        at += 2 + Big16(bytes, at + 2);
    }
    return std::nullopt;
}

std::string SizeRefusal(int width, int height, int maxSide) {
    return "picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels is larger than " +
           std::to_string(maxSide) + " x " + std::to_string(maxSide);
}
} // namespace

Image::Image(int width, int height) {
    if (width > 0 && height > 0) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        // All zero bytes make the new picture fully transparent.
        if (surface_) SDL_FillRect(surface_, nullptr, 0);
    }
}

Image::Image(Image&& other) noexcept : surface_(std::exchange(other.surface_, nullptr)) {}

Image& Image::operator=(Image&& other) noexcept {
    // Without this check, assigning an image to itself would free the surface it is to keep.
    if (this != &other) {
        if (surface_) SDL_FreeSurface(surface_);
        surface_ = std::exchange(other.surface_, nullptr);
    }
    return *this;
}

Image::~Image() {
    if (surface_) SDL_FreeSurface(surface_);
}

// Takes ownership of the surface: it is either kept or converted and freed, so the caller must not
// free it. Null, or a failed conversion, gives an empty image.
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

Image Image::Decode(std::string_view bytes, int maxSide, std::string* error) {
    if (maxSide > 0) {
        // Checked before decoding, so a small file that declares a huge picture costs no pixel
        // memory.
        if (auto size = DeclaredSize(bytes); size && (size->width > maxSide || size->height > maxSide)) {
            if (error) *error = SizeRefusal(size->width, size->height, maxSide);
            return {};
        }
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(std::min<std::size_t>(bytes.size(), INT32_MAX)));
    // The 1 tells SDL_image to close the stream, even when decoding fails.
    Image image = Adopt(stream ? IMG_Load_RW(stream, 1) : nullptr);
    if (image.empty()) {
        if (error) *error = bytes.empty() ? "no data" : SDL_GetError();
        return {};
    }
    // Catches formats whose header DeclaredSize does not read, and headers that disagree with the
    // decoded picture.
    if (maxSide > 0 && (image.width() > maxSide || image.height() > maxSide)) {
        if (error) *error = SizeRefusal(image.width(), image.height(), maxSide);
        return {};
    }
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
    // Rows are pitch bytes apart, which may be more than width * 4.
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
    // SDL clips to the target, so the source may hang over any edge.
    SDL_BlitSurface(source.surface_, nullptr, surface_, &to);
}

} // namespace qt
