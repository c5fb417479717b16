#pragma once
// Draws one frame of a world onto an SDL renderer: world cameras, then the UI canvas.

struct SDL_Renderer;

namespace qt {

class World;

class FrameRenderer {
public:
    /// Draws into a target of width x height pixels.
    static void Draw(World& world, SDL_Renderer* renderer, int width, int height);
};

} // namespace qt
