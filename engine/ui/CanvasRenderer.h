#pragma once
// The canvas pass: draws every root canvas of a world over the frame, in sorting order, each
// graphic in hierarchy order with its group alpha and mask clipping. The frame renderer calls it
// after the world's sprites (a Canvas installs it when enabled).

struct SDL_Renderer;

namespace qt {

class World;

/// Draws the UI of a world.
class CanvasRenderer {
public:
    /// Draws onto a target of width x height pixels showing the world's screen.
    static void Draw(World& world, SDL_Renderer* renderer, int width, int height);
};

} // namespace qt
