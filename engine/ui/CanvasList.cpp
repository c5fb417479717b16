#include "engine/ui/CanvasList.h"

#include "engine/GameObject.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <typeinfo>
#include <unordered_map>

namespace qt {

namespace {
/// What the walk makes of a component.
enum class Role : std::uint8_t { None, Layout, Graphic, Group, Mask };

/// Worked out by dynamic_cast once per type: the walk meets every component of every UI object
/// each frame, and a failing dynamic_cast compares type names.
Role RoleOf(const Component& c) {
    thread_local std::unordered_map<const std::type_info*, Role> roles;
    const auto [it, added] = roles.try_emplace(&typeid(c), Role::None);
    if (added)
        it->second = dynamic_cast<const RectTransform*>(&c) ? Role::Layout
                     : dynamic_cast<const Graphic*>(&c)     ? Role::Graphic
                     : dynamic_cast<const CanvasGroup*>(&c) ? Role::Group
                     : dynamic_cast<const RectMask2D*>(&c)  ? Role::Mask
                                                            : Role::None;
    return it->second;
}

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

const std::vector<Canvas*>& CanvasList::RootCanvases() {
    roots_.clear();
    for (Canvas* c : canvases_)
        if (c->isRootCanvas()) roots_.push_back(c);
    auto key = [](const Canvas* c) {
        const bool world = c->isDrawnInWorld();
        return std::tuple(world ? 0 : 1, world ? SortingLayer::GetLayerValueFromName(c->sortingLayerName) : 0, c->sortingOrder);
    };
    // A handful of canvases: sorted in place, stably, without the buffer stable_sort asks for.
    for (std::size_t i = 1; i < roots_.size(); ++i)
        for (std::size_t j = i; j > 0 && key(roots_[j]) < key(roots_[j - 1]); --j) std::swap(roots_[j], roots_[j - 1]);
    return roots_;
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
    // One pass over the components. Groups on the object apply to its own graphics too, so the
    // graphics are listed first and given the object's group settings after.
    RectTransform* rt = nullptr;
    bool masks = false;
    const std::size_t first = items_.size();
    for (const auto& component : go->components()) {
        if (component->IsDestroyRequested()) continue;
        switch (RoleOf(*component)) {
        case Role::Layout:
            if (!rt) rt = static_cast<RectTransform*>(component.get());
            break;
        case Role::Graphic:
            if (auto* g = static_cast<Graphic*>(component.get()); g->enabled()) items_.emplace_back().graphic = g;
            break;
        case Role::Group:
            if (const auto& group = static_cast<const CanvasGroup&>(*component); group.enabled()) {
                if (group.ignoreParentGroups) {
                    inherited.groupAlpha = 1;
                    inherited.blocksRaycasts = true;
                }
                inherited.groupAlpha *= group.alpha();
                inherited.blocksRaycasts = inherited.blocksRaycasts && group.blocksRaycasts;
            }
            break;
        case Role::Mask: masks = masks || static_cast<const RectMask2D&>(*component).enabled(); break;
        case Role::None: break;
        }
    }
    if (!rt) {
        items_.resize(first); // not a UI element: nothing on or under it is laid out on the canvas
        return;
    }
    rt->ApplyLayout();
    for (std::size_t i = first; i < items_.size(); ++i) {
        Graphic* g = items_[i].graphic;
        items_[i] = inherited;
        items_[i].graphic = g;
    }
    if (masks) {
        const Rect bounds = Bounds(*rt);
        inherited.clip = inherited.clipped ? Intersect(inherited.clip, bounds) : bounds;
        inherited.clipped = true;
    }
    for (Transform* child : node.children()) Visit(*child, inherited);
}

} // namespace qt
