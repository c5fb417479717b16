#pragma once
// A copy of the current frame as a texture, the way a transition freezes the old scene: the
// world is drawn once more into an off-screen software target of the screen's size (the world,
// the canvases and the screen overlays; not the developer overlay), so the capture is the same
// on the desktop and headless. Take it at the end of the frame (WaitForEndOfFrame) to get the
// frame's final state.

#include "engine/World.h"
#include "engine/render/Image.h"

#include <memory>

struct SDL_Renderer;

namespace qt {

class Texture;

/// The off-screen target of one world, kept so that uploaded pictures are reused.
class ScreenCapture final : public WorldSystem {
public:
    /// Its place in the frame loop.
    static constexpr SystemOrder order = SystemOrder::ScreenCapture;
    explicit ScreenCapture(World& world) : world_(world) {}
    ~ScreenCapture() override;

    /// The current world's frame (Screen width x height, opaque), or nullptr without a world.
    static std::shared_ptr<Texture> CaptureScreenshotAsTexture();
    /// This world's frame.
    std::shared_ptr<Texture> Capture();

private:
    void Release();

    World& world_;
    Image target_;
    SDL_Renderer* renderer_ = nullptr;
};

} // namespace qt
