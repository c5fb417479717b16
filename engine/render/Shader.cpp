#include "engine/render/Shader.h"

#include "engine/Math.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <vector>

namespace qt {

namespace {

/// Reads a texture stretched over a target of the given size (nearest pixel); transparent without
/// one. Rows are chosen once per row and columns from a table, as every pixel of a frame is read.
class Stretched {
public:
    Stretched(const std::shared_ptr<Texture>& texture, int targetWidth, int targetHeight)
        : surface_(texture && !texture->image().empty() ? texture->image().surface() : nullptr) {
        if (!surface_) return;
        columns_.resize(targetWidth);
        for (int x = 0; x < targetWidth; ++x)
            columns_[x] = std::min(surface_->w - 1, static_cast<int>(static_cast<long long>(x) * surface_->w / targetWidth)) * 4;
        rowStep_ = static_cast<double>(surface_->h) / targetHeight;
    }
    explicit operator bool() const { return surface_ != nullptr; }
    /// Selects the row for target row y.
    void Row(int y) {
        if (!surface_) return;
        const int sy = std::min(surface_->h - 1, static_cast<int>(y * rowStep_));
        row_ = static_cast<const std::uint8_t*>(surface_->pixels) + sy * surface_->pitch;
    }
    Pixel At(int x) const {
        if (!surface_) return {};
        const std::uint8_t* p = row_ + columns_[x];
        return {p[0], p[1], p[2], p[3]};
    }

private:
    const SDL_Surface* surface_;
    std::vector<int> columns_;
    double rowStep_ = 1;
    const std::uint8_t* row_ = nullptr;
};

/// Calls `shade(x)` for every pixel of `target`, row by row after `startRow(y)`, and stores what
/// it returns.
template <class R, class F> void ForEachPixel(Image& target, R&& startRow, F&& shade) {
    SDL_Surface* surface = target.surface();
    if (!surface) return;
    for (int y = 0; y < surface->h; ++y) {
        startRow(y);
        auto* out = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x, out += 4) {
            const Pixel p = shade(x);
            out[0] = p.r, out[1] = p.g, out[2] = p.b, out[3] = p.a;
        }
    }
}

std::uint8_t Byte(float channel) { return static_cast<std::uint8_t>(Mathf::Clamp01(channel) * 255.0f + 0.5f); }

void TextureWithAlpha(const Material& material, Image& target) {
    Stretched texture(material.mainTexture, target.width(), target.height());
    const Color tint = material.color;
    ForEachPixel(target, [&](int y) { texture.Row(y); }, [&](int x) {
        const Pixel t = texture.At(x);
        return Pixel{Byte(t.r / 255.0f * tint.r), Byte(t.g / 255.0f * tint.g), Byte(t.b / 255.0f * tint.b),
                     Byte(t.a / 255.0f * tint.a)};
    });
}

void Fade(const Material& material, Image& target) {
    Stretched texture(material.mainTexture, target.width(), target.height());
    Stretched mask(material.GetTexture("_MaskTex"), target.width(), target.height());
    const float progress = Mathf::Clamp01(material.GetFloat("_Progress"));
    const float softness = std::max(1e-3f, material.GetFloat("_Softness", 0.1f));
    const Color cover = material.color;
    // The cover's share (0..255) for each mask value: swept through the mask with a soft edge,
    // or the progress itself everywhere without a mask.
    int share[256];
    for (int m = 0; m < 256; ++m) {
        const float k = mask ? Mathf::Clamp01((progress * (1 + softness) - m / 255.0f) / softness) : progress;
        share[m] = Byte(k * cover.a);
    }
    const int coverR = Byte(cover.r), coverG = Byte(cover.g), coverB = Byte(cover.b);
    auto rows = [&](int y) {
        texture.Row(y);
        mask.Row(y);
    };
    ForEachPixel(target, rows, [&](int x) {
        const int k = share[mask ? mask.At(x).r : 0];
        const Pixel t = texture.At(x);
        // The two usual cases, a captured (opaque) frame and a transparent texture, divide by constants.
        if (t.a == 255) {
            auto mix = [k](int texel, int coverChannel) {
                return static_cast<std::uint8_t>((texel * (255 - k) + coverChannel * k + 127) / 255);
            };
            return Pixel{mix(t.r, coverR), mix(t.g, coverG), mix(t.b, coverB), 255};
        }
        if (t.a == 0) return Pixel{std::uint8_t(coverR), std::uint8_t(coverG), std::uint8_t(coverB), std::uint8_t(k)};
        // The texture over the frame, the cover over both: one straight-alpha layer doing the
        // same, in whole numbers scaled by 255 cubed.
        const int alpha = 255 * 255 - (255 - t.a) * (255 - k);
        if (alpha <= 0) return Pixel{};
        const int uncovered = t.a * (255 - k), covered = 255 * k;
        auto channel = [&](int texel, int coverChannel) {
            return static_cast<std::uint8_t>((texel * uncovered + coverChannel * covered + alpha / 2) / alpha);
        };
        return Pixel{channel(t.r, coverR), channel(t.g, coverG), channel(t.b, coverB),
                     static_cast<std::uint8_t>((alpha + 127) / 255)};
    });
}

std::map<std::string, std::shared_ptr<const Shader>>& Shaders() {
    static std::map<std::string, std::shared_ptr<const Shader>> shaders = [] {
        std::map<std::string, std::shared_ptr<const Shader>> builtIn;
        for (auto shader : {std::make_shared<const Shader>("Transitions/Texture With Alpha", &TextureWithAlpha),
                            std::make_shared<const Shader>("Transitions/Fade", &Fade)})
            builtIn[shader->name()] = shader;
        return builtIn;
    }();
    return shaders;
}

} // namespace

std::shared_ptr<const Shader> Shader::Find(const std::string& name) {
    auto it = Shaders().find(name);
    return it == Shaders().end() ? nullptr : it->second;
}

void Shader::Register(std::shared_ptr<const Shader> shader) {
    if (shader) Shaders()[shader->name()] = std::move(shader);
}

} // namespace qt
