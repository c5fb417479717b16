#pragma once
// What a full-screen overlay draws with: a shader, its main texture, a colour and named floats
// and textures the shader reads ("_Progress", "_MaskTex"). Shared by pointer, so the code running
// a transition and the overlay drawing it see the same values.

#include "engine/Math.h"

#include <map>
#include <memory>
#include <string>

namespace qt {

class Shader;
class Texture;

/// A shader and the values it is given.
class Material {
public:
    explicit Material(std::shared_ptr<const Shader> shader = nullptr) : shader(std::move(shader)) {}

    /// The program that turns these values into the overlay's pixels; none draws nothing.
    std::shared_ptr<const Shader> shader;
    /// The main texture (a captured frame, a picture), stretched over the screen; may be none.
    std::shared_ptr<Texture> mainTexture;
    /// The tint, or the colour a fade covers the screen with.
    Color color = Color::white();

    /// A named float; 0 until set.
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name, float otherwise = 0) const {
        auto it = floats_.find(name);
        return it == floats_.end() ? otherwise : it->second;
    }
    /// A named texture; none until set.
    void SetTexture(const std::string& name, std::shared_ptr<Texture> texture) { textures_[name] = std::move(texture); }
    std::shared_ptr<Texture> GetTexture(const std::string& name) const {
        auto it = textures_.find(name);
        return it == textures_.end() ? nullptr : it->second;
    }

private:
    std::map<std::string, float> floats_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
};

} // namespace qt
