#include "engine/render/Shader.h"

#include "engine/Math.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

#include <SDL.h>

#include <map>

namespace qt {

namespace {

/// Reads a texture stretched over a target of the given size (nearest pixel); transparent without one.
class Stretched {
public:
    Stretched(const std::shared_ptr<Texture>& texture, int targetWidth, int targetHeight)
        : surface_(texture && !texture->image().empty() ? texture->image().surface() : nullptr) {
        if (!surface_) return;
        stepX_ = static_cast<float>(surface_->w) / targetWidth;
        stepY_ = static_cast<float>(surface_->h) / targetHeight;
    }
    explicit operator bool() const { return surface_ != nullptr; }
    Pixel At(int x, int y) const {
        if (!surface_) return {};
        const int sx = std::min(surface_->w - 1, static_cast<int>(x * stepX_));
        const int sy = std::min(surface_->h - 1, static_cast<int>(y * stepY_));
        const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + sy * surface_->pitch;
        const std::uint8_t* p = row + sx * 4;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    const SDL_Surface* surface_;
    float stepX_ = 1, stepY_ = 1;
};

/// Calls `shade(x, y)` for every pixel of `target` and stores what it returns.
template <class F> void ForEachPixel(Image& target, F&& shade) {
    SDL_Surface* surface = target.surface();
    if (!surface) return;
    for (int y = 0; y < surface->h; ++y) {
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            const Pixel p = shade(x, y);
            std::uint8_t* out = row + x * 4;
            out[0] = p.r, out[1] = p.g, out[2] = p.b, out[3] = p.a;
        }
    }
}

std::uint8_t Byte(float channel) { return static_cast<std::uint8_t>(Mathf::Clamp01(channel) * 255.0f + 0.5f); }

void TextureWithAlpha(const Material& material, Image& target) {
    const Stretched texture(material.mainTexture, target.width(), target.height());
    const Color tint = material.color;
    ForEachPixel(target, [&](int x, int y) {
        const Pixel t = texture.At(x, y);
        return Pixel{Byte(t.r / 255.0f * tint.r), Byte(t.g / 255.0f * tint.g), Byte(t.b / 255.0f * tint.b),
                     Byte(t.a / 255.0f * tint.a)};
    });
}

void Fade(const Material& material, Image& target) {
    const Stretched texture(material.mainTexture, target.width(), target.height());
    const Stretched mask(material.GetTexture("_MaskTex"), target.width(), target.height());
    const float progress = Mathf::Clamp01(material.GetFloat("_Progress"));
    const float softness = std::max(1e-3f, material.GetFloat("_Softness", 0.1f));
    const Color cover = material.color;
    ForEachPixel(target, [&](int x, int y) {
        // The cover's share here: uniform, or swept through the mask's values with a soft edge.
        float k = mask ? Mathf::Clamp01((progress * (1 + softness) - mask.At(x, y).r / 255.0f) / softness) : progress;
        k *= cover.a;
        const Pixel t = texture.At(x, y);
        const float ta = t.a / 255.0f;
        // The texture over the frame, the cover over both: one straight-alpha layer doing the same.
        const float alpha = 1 - (1 - ta) * (1 - k);
        if (alpha <= 0) return Pixel{};
        auto channel = [&](std::uint8_t texel, float coverChannel) {
            return Byte((texel / 255.0f * ta * (1 - k) + coverChannel * k) / alpha);
        };
        return Pixel{channel(t.r, cover.r), channel(t.g, cover.g), channel(t.b, cover.b), Byte(alpha)};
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
