#pragma once
// A scroll view: a content rectangle larger than its viewport, moved by dragging, gliding on
// (inertia) and springing back when pulled past its ends (elastic) or stopping there (clamped).
// normalizedPosition reads 0 at the bottom / left end and 1 at the top / right end, and goes
// past them while the content is pulled beyond an end.
//
// The content is expected to be a child of the viewport (or of the same space), as Create
// builds it.

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIEvent.h"

#include <string>

namespace qt {

class RectTransform;
class Transform;

/// What happens at the content's ends.
enum class MovementType {
    Unrestricted, ///< no ends
    Elastic,      ///< may be pulled past an end and springs back
    Clamped,      ///< stops at the ends
};

/// Drags its content inside a viewport. Put it on an object whose graphics catch the pointer.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    /// Makes a scroll view under `parent`: this object, a "Viewport" child filling it (clipped by
    /// a RectMask2D, with a clear image that catches drags) and a "Content" child of the viewport
    /// stretched across its top. Size the view and the content's height (or width) afterwards.
    static ScrollRect* Create(const std::string& name, Transform* parent);

    /// The moving rectangle.
    Ref<RectTransform> content;
    /// The visible window; none uses this object's rectangle.
    Ref<RectTransform> viewport;
    /// The axes the content may move along.
    bool horizontal = true;
    bool vertical = true;
    /// What happens at the content's ends.
    MovementType movementType = MovementType::Elastic;
    /// Seconds (roughly) an elastic pull takes to spring back.
    float elasticity = 0.1f;
    /// Keep gliding after a drag.
    bool inertia = true;
    /// The fraction of gliding speed left after one second.
    float decelerationRate = 0.135f;
    /// Called with normalizedPosition whenever the content moves.
    UIEvent<Vector2> onValueChanged;

    /// Canvas units per second the content is gliding at.
    Vector2 velocity() const { return velocity_; }
    /// Stops gliding at once.
    void StopMovement() { velocity_ = {}; }
    /// True while a finger drags the content.
    bool isDragging() const { return dragging_; }

    /// (horizontal, vertical) positions; see the file comment.
    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    /// Moves the content; values are clamped to [0, 1].
    void SetNormalizedPosition(Vector2 v);
    /// One axis of normalizedPosition, read and set (clamped) alone.
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(0, v); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(1, v); }

    /// The viewport, or this object's rectangle.
    RectTransform* viewRect() const;

    /// Stops gliding when a finger goes down.
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    /// Remembers where the drag started.
    void OnBeginDrag(PointerEventData& eventData) override;
    /// Moves the content with the pointer, rubber-banding past the ends.
    void OnDrag(PointerEventData& eventData) override;
    /// Lets the content glide or spring back.
    void OnEndDrag(PointerEventData& eventData) override;
    /// Glides, springs back and reports movement (on real time, unaffected by time scale).
    void LateUpdate() override;
    /// Drops the drag and the gliding.
    void OnDisable() override;

private:
    /// A box in the viewport's local space.
    struct Box {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    Box ViewBox() const;
    /// The content's box in viewport space, widened to the viewport when smaller (placed by its pivot).
    Box ContentBox() const;
    /// How far the content must move to be back inside its ends after moving by delta.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(int axis, float value);
    /// Reports a move through onValueChanged.
    void ReportIfMoved();

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 previousPosition_;
    Box previousContent_, previousView_;
};

} // namespace qt
