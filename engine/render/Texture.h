#pragma once
// A picture the renderer can draw. The pixels stay in memory, so a texture can be loaded before
// any renderer exists and is uploaded to each renderer on first use.

#include "engine/render/Image.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace qt {

/// A loaded image plus its uploaded copies, one per SDL renderer it was drawn with.
class Texture {
public:
    /// Wraps pixels under a name (the file it came from, or a description).
    Texture(std::string name, Image image, bool placeholder = false);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// The magenta and black checker drawn in place of a missing or broken image.
    static std::shared_ptr<Texture> Placeholder();
    /// A 1 x 1 white texture (meshes and particles without a sprite use it).
    static std::shared_ptr<Texture> White();

    /// The file it came from, or what it is.
    const std::string& name() const { return name_; }
    /// Size in pixels.
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    /// True for the stand-in of a file that could not be read.
    bool isPlaceholder() const { return placeholder_; }
    /// The pixels in memory.
    const Image& image() const { return image_; }
    /// The pixels, for code that draws into the texture; call Apply when done.
    Image& pixels() { return image_; }
    /// Sends the changed pixels to every renderer at its next use (the size must stay the same).
    void Apply();
    /// Tells this texture's pictures apart from every other texture's, and bumped by every Apply:
    /// equal stamps show the same pixels.
    std::uint64_t stamp() const { return (serial_ << 32) | version_; }
    /// Starts loading what stamp() and Get() read first, for a walk over many textures.
    void Prefetch() const {
        __builtin_prefetch(&serial_);
        __builtin_prefetch(&uploads_);
    }
    /// Its stamp went into a renderer's still key: from now on Apply counts in keyedRedraws.
    void MarkKeyed() const { keyed_ = true; }
    /// Applies to textures some renderer was keyed with, since the process started.
    static std::uint64_t keyedRedraws();
    /// Bumped by every Apply and every renderer's release: the same count, the same pixels on
    /// the same uploads, for every texture.
    static std::uint64_t changes();

    /// The copy for `renderer`, uploaded on first call; nullptr (logged once) when upload fails.
    SDL_Texture* Get(SDL_Renderer* renderer);
    /// Drops the copies made for `renderer`; must be called before that renderer is destroyed.
    static void ReleaseRenderer(SDL_Renderer* renderer);

private:
    std::string name_;
    Image image_;
    bool placeholder_;
    bool uploadFailed_ = false;
    struct Upload {
        SDL_Renderer* renderer;
        SDL_Texture* texture;
        unsigned version;
    };
    std::vector<Upload> uploads_;
    unsigned version_ = 0;
    mutable bool keyed_ = false;
    std::uint64_t serial_;
};

} // namespace qt
