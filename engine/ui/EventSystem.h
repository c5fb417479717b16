#pragma once
// Turns touches into UI events: each frame, after Update, every touch is raycast against the
// canvases (topmost first) and its press, release, click, enter, exit and drag are delivered to
// the handlers of EventHandlers.h. It also answers "is the pointer over a UI element", which
// the steering input asks during Update to ignore taps on buttons.

#include "engine/World.h"
#include "engine/ui/PointerEventData.h"

#include <map>
#include <vector>

namespace qt {

/// The world's pointer dispatcher; a Canvas creates it when enabled.
class EventSystem final : public WorldSystem {
public:
    /// Its place in the frame loop.
    static constexpr SystemOrder order = SystemOrder::EventSystem;
    /// Made by World::System on first use (a Canvas asks for it).
    explicit EventSystem(World& world) : world_(world) {}

    /// The current world's event system, or nullptr when it has none (no canvas ever enabled).
    static EventSystem* current();
    /// True when the pointer (a finger id; -1 is the mouse, finger 0) is over a raycast target
    /// of an enabled canvas this frame. False without a canvas or without that touch.
    static bool IsPointerOverGameObject(int pointerId = -1);

    /// Screen pixels a pointer must move with a drag handler under it before a drag begins.
    float pixelDragThreshold = 10;

    /// Every raycast target under a screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screen);

    /// The selected object (the last selectable pressed), or nullptr.
    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    /// Selects an object: the old one hears OnDeselect, the new one OnSelect.
    void SetSelectedGameObject(GameObject* object);

    /// Delivers the frame's pointer events.
    void AfterUpdate() override;

private:
    void ProcessPress(PointerEventData& data, GameObject* over);
    void ProcessRelease(PointerEventData& data, GameObject* over);
    void ProcessDrag(PointerEventData& data);
    void EnterAndExit(PointerEventData& data, GameObject* over);
    bool IsOver(int fingerId);

    World& world_;
    std::map<int, PointerEventData> pointers_;
    Ref<GameObject> selected_;
    long long overFrame_ = -1;
    std::map<int, bool> over_;
};

} // namespace qt
