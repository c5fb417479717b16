/*
 * Delivers each touch to the UI objects under it, once a frame. AfterUpdate raycasts a touch,
 * stores the topmost hit in that finger's PointerEventData, and hands both to the press, release,
 * hover and drag steps. What a press finds is kept in that data until the release, so later frames
 * know which object was pressed and which one drags. Handlers are looked up anew for each event,
 * so one disabled or deactivated since the press is passed over.
 */
#include "engine/ui/EventSystem.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasList.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace qt {

namespace {

/// The enabled handlers of type H on one object (a copy: handlers may change the object).
template <class H>
std::vector<H*> HandlersOn(GameObject* go) {
    std::vector<H*> out;
    if (!go || !go->activeInHierarchy()) return out;
    for (const auto& component : go->components()) {
        // The handler interfaces are not components themselves, so this casts across to a sibling
        // base. The enabled state is read through Behaviour, which is why both casts must succeed.
        auto* handler = dynamic_cast<H*>(component.get());
        auto* behaviour = ComponentType::Cast<Behaviour>(component.get());
        if (handler && behaviour && behaviour->enabled() && !behaviour->IsDestroyRequested()) out.push_back(handler);
    }
    return out;
}

/// The first object from `go` upwards with a handler of type H.
template <class H>
GameObject* HandlerAbove(GameObject* go) {
    // An object whose handlers of this type are all disabled counts as having none, and the search
    // goes on to its parent.
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (!HandlersOn<H>(t->gameObject()).empty()) return t->gameObject();
    return nullptr;
}

/// Calls `call` on every handler of type H on `go`; false when it has none.
template <class H, class F>
bool Execute(GameObject* go, F call) {
    const auto handlers = HandlersOn<H>(go);
    for (H* h : handlers) call(*h);
    return !handlers.empty();
}

/// Sends to the first object from `go` upwards that handles H; returns that object.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* go, F call) {
    // Only the nearest handling object hears the event; it does not travel on to the parents. With
    // no handler above, target is null and Execute does nothing.
    GameObject* target = HandlerAbove<H>(go);
    Execute<H>(target, call);
    return target;
}

} // namespace

EventSystem* EventSystem::current() {
    World* world = World::current();
    return world ? world->FindSystem<EventSystem>() : nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    EventSystem* system = current();
    // Negative ids stand for the mouse, which is finger 0.
    return system && system->IsOver(pointerId < 0 ? 0 : pointerId);
}

bool EventSystem::IsOver(int fingerId) {
    // Raycast lazily, once per frame, so the answer is fresh whenever in the frame it is asked.
    if (overFrame_ != world_.time().frameCount) {
        overFrame_ = world_.time().frameCount;
        // Emptied first, so a finger lifted since the last raycast is no longer found and counts
        // as over nothing.
        over_.clear();
        for (const Touch& touch : world_.input().touches()) over_[touch.fingerId] = !RaycastAll(touch.position).empty();
    }
    auto it = over_.find(fingerId);
    return it != over_.end() && it->second;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) {
    std::vector<RaycastResult> hits;
    CanvasList* list = world_.FindSystem<CanvasList>();
    if (!list) return hits;
    const auto& items = list->Collect();
    // Walked backwards, because what is drawn last lies on top; callers take the first hit as the
    // topmost. The graphic's own Raycast is asked last, after the simple flags and the clip have
    // ruled out what they can.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        Graphic* g = it->graphic;
        if (!it->blocksRaycasts || !g->raycastTarget || (it->clipped && !it->clip.Contains(screen)) || !g->Raycast(screen))
            continue;
        hits.push_back({g->gameObject(), g});
    }
    return hits;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (selected_.get() == object) return;
    GameObject* old = selected_.get();
    // Set before the callbacks, so a handler asking for the selected object already sees the new
    // one, even in OnDeselect.
    selected_ = object;
    Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::AfterUpdate() {
    const std::vector<Touch> touches = world_.input().touches();
    // Pointers without a touch this frame are dropped, so a finger id used again later starts with
    // fresh data.
    std::erase_if(pointers_, [&](const auto& entry) {
        return std::none_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == entry.first; });
    });
    for (const Touch& touch : touches) {
        PointerEventData& data = pointers_[touch.fingerId];
        data.pointerId = touch.fingerId;
        data.position = touch.position;
        data.delta = touch.deltaPosition;
        const auto hits = RaycastAll(touch.position);
        data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
        GameObject* over = data.pointerCurrentRaycast.gameObject.get();

        // A touch that just began also runs through EnterAndExit and ProcessDrag below. It has not
        // moved from its press position yet, so with a threshold above zero no drag starts.
        if (touch.phase == TouchPhase::Began) ProcessPress(data, over);
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            ProcessRelease(data, over);
            // This ends the life of data, so nothing below may run for this touch.
            pointers_.erase(touch.fingerId);
            continue;
        }
        EnterAndExit(data, over);
        ProcessDrag(data);
    }
    Execute<IUpdateSelectedHandler>(selected_.get(), [](IUpdateSelectedHandler& h) { h.OnUpdateSelected(); });
}

void EventSystem::ProcessPress(PointerEventData& data, GameObject* over) {
    data.eligibleForClick = true;
    data.dragging = false;
    data.delta = {};
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    // Pressing elsewhere than the selected object deselects it (a selectable pressed selects itself).
    if (HandlerAbove<ISelectHandler>(over) != selected_.get()) SetSelectedGameObject(nullptr);
    // Hover is brought up to date before the press, so an object hears OnPointerEnter before
    // OnPointerDown.
    EnterAndExit(data, over);

    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // An object that handles clicks but not presses is still remembered as pressed, or
    // ProcessRelease would have nothing to click.
    if (!pressed) pressed = HandlerAbove<IPointerClickHandler>(over);
    data.pointerPress = pressed;
    data.rawPointerPress = over;
    // Searched apart from the pressed object: with a button inside a scroll view, the button can
    // be pressed while the view is the one to drag.
    data.pointerDrag = HandlerAbove<IDragHandler>(over);
    Execute<IInitializePotentialDragHandler>(data.pointerDrag.get(),
                                             [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::ProcessRelease(PointerEventData& data, GameObject* over) {
    GameObject* pressed = data.pointerPress.get();
    Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The finger must come up over the same click handler it went down on. Sliding from one button
    // to another and lifting there clicks neither, though the first still hears OnPointerUp.
    if (pressed && data.eligibleForClick && HandlerAbove<IPointerClickHandler>(over) == pressed)
        Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (data.dragging) Execute<IEndDragHandler>(data.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.eligibleForClick = false;
    data.dragging = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
    EnterAndExit(data, nullptr); // a lifted finger is over nothing
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.get();
    if (!drag) return;
    // Squares are compared, which saves a root: with a threshold of 10, a move of (6, 8) gives 36
    // + 64 = 100 and starts the drag. The distance is measured from the press, so slow movement
    // adds up over frames.
    if (!data.dragging && (data.position - data.pressPosition).sqrMagnitude() >= pixelDragThreshold * pixelDragThreshold) {
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // Set after the callback, so OnBeginDrag still sees dragging as false.
        data.dragging = true;
    }
    if (!data.dragging) return;
    // A drag takes the pointer from the pressed object: it hears the release now, and no click.
    if (GameObject* pressed = data.pointerPress.get(); pressed && pressed != drag) {
        Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    // Can follow OnBeginDrag in the same frame. A finger held still sends nothing.
    if (data.delta != Vector2::zero()) Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::EnterAndExit(PointerEventData& data, GameObject* over) {
    GameObject* old = data.pointerEnter.get();
    if (old == over) return;
    // Objects above both keep the pointer; those below the common ancestor hear exit and enter.
    Transform* common = nullptr;
    // Climbing from the old object, the first one that also holds the new object is the nearest
    // common ancestor. Moving from button A to button B in one panel stops at the panel: A hears
    // exit, B hears enter and the panel hears nothing. If either object is null there is no common
    // ancestor, and the events go all the way up.
    for (Transform* t = old ? old->transform() : nullptr; t && !common; t = t->parent())
        if (over && over->transform()->IsChildOf(t)) common = t;
    for (Transform* t = old ? old->transform() : nullptr; t && t != common; t = t->parent())
        Execute<IPointerExitHandler>(t->gameObject(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    // Changed between the two loops, so exit handlers still read the old object here and enter
    // handlers the new one.
    data.pointerEnter = over;
    for (Transform* t = over ? over->transform() : nullptr; t && t != common; t = t->parent())
        Execute<IPointerEnterHandler>(t->gameObject(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

} // namespace qt
