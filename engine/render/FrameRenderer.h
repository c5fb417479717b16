#pragma once
// Draws one frame of a world onto an SDL renderer: the main camera's view of every enabled
// renderer, then the UI canvas pass, then the screen overlays, then the debug overlay. Both
// backends draw through here.

struct SDL_Renderer;

namespace qt {

class World;

/// The frame's draw passes.
class FrameRenderer {
public:
    /// Draws the screen-space pass over the world (the UI canvas); the target is width x height.
    using OverlayPass = void (*)(World& world, SDL_Renderer* renderer, int width, int height);

    /// Draws into a target of width x height pixels. Without a camera the frame is black.
    static void Draw(World& world, SDL_Renderer* renderer, int width, int height);
    /// The same without the debug overlay: what the player sees (screen captures use it).
    static void DrawScene(World& world, SDL_Renderer* renderer, int width, int height);
    /// Installs the pass drawn after the world (the UI canvas installs itself); nullptr removes it.
    static void SetOverlayPass(OverlayPass pass);
    /// Forgets what was uploaded to `renderer`; call before destroying it.
    static void ReleaseRenderer(SDL_Renderer* renderer);
};

} // namespace qt
