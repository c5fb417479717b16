#pragma once
// The world's enabled canvases, and the walk over their trees that both the canvas pass and the
// pointer raycast use: it lays the rectangles out and lists the graphics in draw order, each with
// what its ancestors impose (group alpha, raycast blocking, mask clipping).

#include "engine/Math.h"
#include "engine/World.h"

#include <vector>

namespace qt {

class Canvas;
class Graphic;

/// One graphic to draw, as seen through its ancestors.
struct CanvasItem {
    /// What to draw, and the root canvas it is drawn on.
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    /// Product of the alphas of the canvas groups above (and on) its object.
    float groupAlpha = 1;
    /// False under a canvas group with blocksRaycasts off.
    bool blocksRaycasts = true;
    /// True when a RectMask2D above it clips it to `clip` (screen pixels, origin bottom left).
    bool clipped = false;
    Rect clip;
};

/// Registry of the enabled canvases of one world. Canvases add and remove themselves.
class CanvasList final : public WorldSystem {
public:
    /// Its place in the frame loop.
    static constexpr SystemOrder order = SystemOrder::CanvasList;
    /// Made by World::System on first use.
    explicit CanvasList(World& world) : world_(world) {}

    /// Called by Canvas::OnEnable and OnDisable.
    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);

    /// Root canvases back to front: those drawn in the world by sorting layer and order, then the
    /// overlays by sortingOrder; ties in the order they were enabled. Valid until the next call.
    const std::vector<Canvas*>& RootCanvases();
    /// Fits every root canvas to the screen, lays out its tree and returns its active graphics,
    /// back to front. The list is valid until the next call or until objects change.
    const std::vector<CanvasItem>& Collect();
    /// The same for one root canvas.
    const std::vector<CanvasItem>& Collect(Canvas& canvas);

private:
    void Append(Canvas& canvas);
    void Visit(Transform& node, CanvasItem inherited);

    World& world_;
    std::vector<Canvas*> canvases_;
    /// Kept from call to call: asked for every frame.
    std::vector<Canvas*> roots_;
    std::vector<CanvasItem> items_;
};

} // namespace qt
