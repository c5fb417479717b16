#pragma once
// The pointer and selection callbacks a behaviour may implement to hear from the event system.
// A handler is called while its behaviour is enabled and its object active; the event goes to
// the hit object or, for presses, clicks and drags, to the first object above it that handles it.

namespace qt {

struct PointerEventData;

/// The pointer came over the object or one of its children.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    /// Called by the event system; see the class line.
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

/// The pointer left the object and its children (or was lifted).
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    /// Called by the event system; see the class line.
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

/// The pointer went down on the object.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    /// Called by the event system; see the class line.
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

/// The pointer that went down on the object was lifted (anywhere), or a drag took it over.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    /// Called by the event system; see the class line.
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

/// The pointer went down and up on the object without a drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    /// Called by the event system; see the class line.
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

/// The pointer went down on a drag handler: a drag may follow (scroll views stop gliding).
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    /// Called by the event system; see the class line.
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

/// The pointer moved past the drag threshold.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    /// Called by the event system; see the class line.
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

/// The dragging pointer moved; also what makes an object the drag target.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    /// Called by the event system; see the class line.
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

/// The dragging pointer was lifted.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    /// Called by the event system; see the class line.
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

/// The object became the selected one.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    /// Called by the event system; see the class line.
    virtual void OnSelect() = 0;
};

/// The object stopped being the selected one.
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    /// Called by the event system; see the class line.
    virtual void OnDeselect() = 0;
};

/// Once a frame while the object is selected.
class IUpdateSelectedHandler {
public:
    virtual ~IUpdateSelectedHandler() = default;
    /// Called by the event system; see the class line.
    virtual void OnUpdateSelected() = 0;
};

} // namespace qt
