/*
 * Keeps each picture's pixels in memory and gives every SDL renderer its own uploaded copy, made
 * when that renderer first asks for it. Apply only raises counters; the pixels travel later, when
 * Get finds a copy whose version differs from the picture's. Every texture also stands in one
 * process-wide set from constructor to destructor, which is how ReleaseRenderer finds the copies
 * to destroy.
 */
#include "engine/render/Texture.h"

#include "engine/Debug.h"

#include <SDL.h>

#include <atomic>
#include <unordered_set>

namespace qt {

namespace {
/// Pictures are drawn into on worker threads too.
std::atomic<std::uint64_t> keyedApplies{0};
std::atomic<std::uint64_t> textureChanges{0};

/// Every live texture, so a renderer going away can take its uploads with it.
std::unordered_set<Texture*>& LiveTextures() {
    // Built inside the first texture's constructor, so it is destroyed after the static
    // placeholder and white textures, whose destructors still erase themselves from it.
    static std::unordered_set<Texture*> live;
    return live;
}
} // namespace

Texture::Texture(std::string name, Image image, bool placeholder)
    : name_(std::move(name)), image_(std::move(image)), placeholder_(placeholder) {
    static std::atomic<std::uint64_t> made{0}; // pictures are also made on worker threads
    serial_ = ++made;
    LiveTextures().insert(this);
}

Texture::~Texture() {
    for (const Upload& upload : uploads_) SDL_DestroyTexture(upload.texture);
    LiveTextures().erase(this);
}

void Texture::Apply() {
    ++version_;
    ++textureChanges;
    if (keyed_) ++keyedApplies;
}

std::uint64_t Texture::keyedRedraws() { return keyedApplies.load(std::memory_order_relaxed); }
std::uint64_t Texture::changes() { return textureChanges.load(std::memory_order_relaxed); }

std::shared_ptr<Texture> Texture::Placeholder() {
    static const std::shared_ptr<Texture> placeholder = [] {
        constexpr int size = 64, cell = 16;
        Image image(size, size);
        // With 16-pixel cells, (0, 0) sums to 0 and is magenta, (16, 0) sums to 1 and is black,
        // (16, 16) sums to 2 and is magenta again.
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                image.SetPixel(x, y, ((x / cell + y / cell) % 2) ? Pixel{0, 0, 0, 255} : Pixel{255, 0, 255, 255});
        return std::make_shared<Texture>("placeholder", std::move(image), true);
    }();
    return placeholder;
}

std::shared_ptr<Texture> Texture::White() {
    static const std::shared_ptr<Texture> white = [] {
        Image image(1, 1);
        image.SetPixel(0, 0, {255, 255, 255, 255});
        return std::make_shared<Texture>("white", std::move(image));
    }();
    return white;
}

SDL_Texture* Texture::Get(SDL_Renderer* renderer) {
    for (Upload& upload : uploads_) {
        if (upload.renderer != renderer) continue;
        // Several Applies between two draws cost one upload, since only the latest version is
        // compared.
        if (upload.version != version_ && image_.surface()) {
            upload.version = version_;
            SDL_UpdateTexture(upload.texture, nullptr, image_.surface()->pixels, image_.surface()->pitch);
        }
        return upload.texture;
    }
    // The flag is shared by all renderers: after one failure no new copy is tried, while copies
    // already made are still returned above.
    if (uploadFailed_ || !image_.surface()) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, image_.surface());
    if (!texture) {
        uploadFailed_ = true;
        Debug::LogError("Cannot upload texture " + name_ + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    uploads_.push_back({renderer, texture, version_});
    return texture;
}

void Texture::ReleaseRenderer(SDL_Renderer* renderer) {
    ++textureChanges;
    for (Texture* t : LiveTextures()) {
        auto& uploads = t->uploads_;
        for (auto it = uploads.begin(); it != uploads.end();) {
            if (it->renderer == renderer) {
                SDL_DestroyTexture(it->texture);
                it = uploads.erase(it);
            } else {
                ++it;
            }
        }
    }
}

} // namespace qt
