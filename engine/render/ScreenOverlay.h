#pragma once
// A full-screen quad drawn over the whole frame (the world and every canvas), below only the
// developer overlay: what a transition shows while the scene behind it changes. Its material's
// shader computes the pixels on the CPU each frame it is drawn. On an object kept with
// DontDestroyOnLoad it goes on drawing across scene loads.
//
//   auto material = std::make_shared<Material>(Shader::Find("Transitions/Fade"));
//   material->mainTexture = ScreenCapture::CaptureScreenshotAsTexture();
//   material->color = Color::black();
//   overlay->material = material;          // then move material->SetFloat("_Progress", …)

#include "engine/Behaviour.h"

#include <memory>

struct SDL_Renderer;

namespace qt {

class Material;
class Texture;

/// Draws its material over the screen while enabled.
class ScreenOverlay : public Behaviour {
public:
    /// What is drawn; nothing without a material or a shader.
    std::shared_ptr<Material> material;
    /// Overlays with a higher order are drawn later (in front).
    int sortingOrder = 0;

    /// Runs the shader into a width x height picture and draws it over the target.
    void Draw(SDL_Renderer* renderer, int width, int height);

    /// Joins the world's overlays.
    void OnEnable() override;
    /// Leaves them.
    void OnDisable() override;

private:
    /// The shader's output, kept from frame to frame.
    std::shared_ptr<Texture> picture_;
};

} // namespace qt
