#pragma once
// The canvas pass: draws the overlay canvases of a world over the frame, in sorting order, each
// graphic in hierarchy order with its group alpha and mask clipping. The frame renderer calls it
// after the world's sprites (a Canvas installs it when enabled). Canvases drawn in the world are
// drawn by their CameraCanvasRenderer through DrawCanvas. An overlay canvas that has not changed
// for a while is shown from a cache where the renderer allows (see StillLayers).

struct SDL_Renderer;

namespace qt {

class Canvas;
class DrawList;
class World;

/// Draws the UI of a world.
class CanvasRenderer {
public:
    /// Draws the overlays onto a target of width x height pixels showing the world's screen.
    static void Draw(World& world, SDL_Renderer* renderer, int width, int height);
    /// Draws one root canvas the same way.
    static void DrawCanvas(World& world, Canvas& canvas, SDL_Renderer* renderer, int width, int height);

private:
    /// The draws of one root canvas: its last recording while that still shows it, else a new one.
    static const DrawList& Recorded(World& world, Canvas& canvas, SDL_Renderer* renderer, int width, int height);
};

} // namespace qt
