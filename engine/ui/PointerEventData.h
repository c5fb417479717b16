#pragma once
// What the event system tells handlers about one pointer (a finger; the mouse is finger 0).

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace qt {

class Graphic;

/// One raycast hit: a graphic under a screen point.
struct RaycastResult {
    /// The hit graphic and its object; null when nothing was hit.
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
};

/// The state of a pointer as the handlers see it. Object handles read null once destroyed.
struct PointerEventData {
    /// The finger id of the touch (0 is the mouse).
    int pointerId = 0;
    /// Screen pixels, origin bottom left.
    Vector2 position;
    /// Movement since the last frame.
    Vector2 delta;
    /// Where the pointer went down.
    Vector2 pressPosition;
    /// The topmost graphic under the pointer now, and when it went down.
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    /// The object the pointer is over (the hit graphic's object).
    Ref<GameObject> pointerEnter;
    /// The object that received the press (the first down or click handler above the hit).
    Ref<GameObject> pointerPress;
    /// The object hit when the pointer went down, whether it handles presses or not.
    Ref<GameObject> rawPointerPress;
    /// The object that receives drags (the first drag handler above the hit).
    Ref<GameObject> pointerDrag;
    /// True once the pointer moved past the drag threshold with a drag handler.
    bool dragging = false;
    /// False once a drag took over the press: releasing then is not a click.
    bool eligibleForClick = false;
};

} // namespace qt
