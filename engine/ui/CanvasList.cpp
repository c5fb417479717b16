#include "engine/ui/CanvasList.h"

#include "engine/GameObject.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <tuple>

namespace qt {

namespace {
/// The screen-space bounding box of a rectangle's corners.
Rect Bounds(const RectTransform& rt) {
    const auto corners = rt.GetWorldCorners();
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vector2& c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect Intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
} // namespace

void CanvasList::Add(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void CanvasList::Remove(Canvas& canvas) { std::erase(canvases_, &canvas); }

std::vector<Canvas*> CanvasList::RootCanvases() const {
    std::vector<Canvas*> roots;
    for (Canvas* c : canvases_)
        if (c->isRootCanvas()) roots.push_back(c);
    auto key = [](const Canvas* c) {
        const bool world = c->isDrawnInWorld();
        return std::tuple(world ? 0 : 1, world ? SortingLayer::GetLayerValueFromName(c->sortingLayerName) : 0, c->sortingOrder);
    };
    std::stable_sort(roots.begin(), roots.end(), [&](Canvas* a, Canvas* b) { return key(a) < key(b); });
    return roots;
}

const std::vector<CanvasItem>& CanvasList::Collect() {
    items_.clear();
    for (Canvas* canvas : RootCanvases()) Append(*canvas);
    return items_;
}

const std::vector<CanvasItem>& CanvasList::Collect(Canvas& canvas) {
    items_.clear();
    Append(canvas);
    return items_;
}

void CanvasList::Append(Canvas& canvas) {
    canvas.FitScreen({static_cast<float>(world_.input().screenWidth()), static_cast<float>(world_.input().screenHeight())});
    CanvasItem root;
    root.canvas = &canvas;
    Visit(*canvas.transform(), root);
}

void CanvasList::Visit(Transform& node, CanvasItem inherited) {
    GameObject* go = node.gameObject();
    if (!go->activeSelf()) return;
    auto* rt = go->GetComponent<RectTransform>();
    if (!rt) return; // not a UI element: nothing under it is laid out on the canvas
    rt->ApplyLayout();

    // Groups on the object apply to its own graphics too, so they are read first.
    bool masks = false;
    for (const auto& component : go->components()) {
        if (component->IsDestroyRequested()) continue;
        if (auto* group = dynamic_cast<CanvasGroup*>(component.get()); group && group->enabled()) {
            if (group->ignoreParentGroups) {
                inherited.groupAlpha = 1;
                inherited.blocksRaycasts = true;
            }
            inherited.groupAlpha *= group->alpha();
            inherited.blocksRaycasts = inherited.blocksRaycasts && group->blocksRaycasts;
        } else if (auto* mask = dynamic_cast<RectMask2D*>(component.get()); mask && mask->enabled()) {
            masks = true;
        }
    }
    for (const auto& component : go->components())
        if (auto* g = dynamic_cast<Graphic*>(component.get()); g && g->enabled() && !g->IsDestroyRequested()) {
            items_.push_back(inherited);
            items_.back().graphic = g;
        }
    if (masks) {
        const Rect bounds = Bounds(*rt);
        inherited.clip = inherited.clipped ? Intersect(inherited.clip, bounds) : bounds;
        inherited.clipped = true;
    }
    for (Transform* child : node.children()) Visit(*child, inherited);
}

} // namespace qt
