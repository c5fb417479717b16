#pragma once
// A full-screen effect computed on the CPU, so it looks the same on the desktop renderer and the
// headless one (and can be written to PNG): a program fills the overlay's RGBA pixels (straight
// alpha, drawn over the frame) from a material.
//
// Built in, looked up by name:
//   "Transitions/Texture With Alpha": the main texture tinted by the colour.
//   "Transitions/Fade": the main texture covered by the colour. The cover's share is "_Progress"
//       (0 shows the texture, 1 only the colour); with a "_MaskTex" the cover comes in where the
//       mask's red channel is darkest first, over a soft edge of "_Softness" (default 0.1).
//       A transparent main texture lets the frame below (the new scene) show through instead.

#include <memory>
#include <string>

namespace qt {

class Image;
class Material;

/// A named program over a material.
class Shader {
public:
    /// Fills every pixel of `target` from the material.
    using Program = void (*)(const Material& material, Image& target);

    Shader(std::string name, Program program) : name_(std::move(name)), program_(program) {}

    const std::string& name() const { return name_; }
    /// Runs the program over `target`.
    void Render(const Material& material, Image& target) const { program_(material, target); }

    /// A built-in or registered shader by name, or nullptr.
    static std::shared_ptr<const Shader> Find(const std::string& name);
    /// Makes a shader findable by its name (replacing one of the same name).
    static void Register(std::shared_ptr<const Shader> shader);

private:
    std::string name_;
    Program program_;
};

} // namespace qt
