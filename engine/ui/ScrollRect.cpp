/*
 * Scrolls by changing the content's anchored position, and derives the ends and normalized
 * positions from two boxes in the viewport's local space. A press stops the glide, OnBeginDrag
 * records where pointer and content were, and OnDrag places the content from those starts instead
 * of summing movements. LateUpdate springs or glides while no drag runs and measures the velocity
 * while one does. That measurement must come before ReportIfMoved, which overwrites
 * previousPosition_.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

#include <cmath>
#include <limits>

namespace qt {

namespace {
// Returns a reference so callers can assign to one axis; the overload below reads const vectors
// and temporaries such as size().
float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

/// How far an elastic pull of `overStretching` shows: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    // Levels off towards viewSize: in a view of 100, a pull of 100 shows 100 * (1 - 1 / 1.55),
    // about 35, and a pull of 1000 only about 85.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

/// Critically damped spring towards target (the classic SmoothDamp without a speed limit).
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // The floor keeps the division below finite when elasticity is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime, x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for any positive step, so a long frame cannot
    // make the spring blow up.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((target - current > 0) == (output > target)) { // no overshoot
        output = target;
        speed = 0;
    }
    return output;
}
} // namespace

ScrollRect* ScrollRect::Create(const std::string& name, Transform* parent) {
    RectTransform* root = RectTransform::Create(name, parent);
    auto* scroll = root->gameObject()->AddComponent<ScrollRect>();

    RectTransform* view = RectTransform::Create("Viewport", root->transform());
    view->FillParent();
    view->gameObject()->AddComponent<RectMask2D>();
    view->gameObject()->AddComponent<UIImage>()->SetColor(Color::clear());

    RectTransform* content = RectTransform::Create("Content", view->transform());
    // Anchored along the top edge with the pivot in the top left corner, so a greater height
    // extends the content downwards and leaves its top in place.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0, 1});
    content->SetSizeDelta({0, 0});
    content->SetAnchoredPosition({0, 0});

    scroll->viewport = view;
    scroll->content = content;
    return scroll;
}

RectTransform* ScrollRect::viewRect() const { return viewport ? viewport.get() : GetComponent<RectTransform>(); }

ScrollRect::Box ScrollRect::ViewBox() const {
    const RectTransform* view = viewRect();
    if (!view) return {};
    const Rect r = view->rect();
    return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

ScrollRect::Box ScrollRect::ContentBox() const {
    const RectTransform* view = viewRect();
    const RectTransform* c = content.get();
    if (!view || !c) return {};
    Box box{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
            {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    // Going through the screen corners takes in the content's own scale and rotation; the result
    // is the box that bounds them.
    for (Vector2 corner : c->GetWorldCorners()) {
        const Vector2 p = view->ScreenPointToLocalPoint(corner);
        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
    }
    // Content smaller than the view counts as view-sized, placed by its pivot, so it rests there.
    const Box viewBox = ViewBox();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = Axis(viewBox.size(), axis) - Axis(box.size(), axis);
        if (excess <= 0) continue;
        // For a view from -100 to 0 and content from -40 to 0 with pivot 1, excess is 60 and
        // centre is -20 - 30 = -50. The box becomes -100 to 0, so the content rests at the top.
        const float centre = (Axis(box.min, axis) + Axis(box.max, axis)) / 2 - excess * (Axis(c->pivot(), axis) - 0.5f);
        Axis(box.min, axis) = centre - Axis(viewBox.size(), axis) / 2;
        Axis(box.max, axis) = centre + Axis(viewBox.size(), axis) / 2;
    }
    return box;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    const Box view = ViewBox(), box = ContentBox();
    const bool enabled[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) continue;
        const float minOffset = Axis(view.min, axis) - (Axis(box.min, axis) + Axis(delta, axis));
        // For a view from 0 to 100 and content from -150 to 50, maxOffset is 50: the content must
        // move up by 50 to close the gap. ContentBox is at least as large as the view, so the two
        // ends do not both show a gap.
        const float maxOffset = Axis(view.max, axis) - (Axis(box.max, axis) + Axis(delta, axis));
        if (minOffset < -0.001f)
            Axis(offset, axis) = minOffset;
        else if (maxOffset > 0.001f)
            Axis(offset, axis) = maxOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    const Vector2 current = c->anchoredPosition();
    // A locked axis keeps its place whatever the drag or glide worked out for it.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position != current) c->SetAnchoredPosition(position);
}

float ScrollRect::NormalizedPosition(int axis) const {
    const Box view = ViewBox(), box = ContentBox();
    const float hidden = Axis(box.size(), axis) - Axis(view.size(), axis);
    // Without hidden length there is nothing to divide by, so the reading is just one end or the
    // other.
    if (hidden <= 0.001f) return Axis(view.min, axis) > Axis(box.min, axis) ? 1.0f : 0.0f;
    return (Axis(view.min, axis) - Axis(box.min, axis)) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedPosition(0, v.x);
    SetNormalizedPosition(1, v.y);
}

void ScrollRect::SetNormalizedPosition(int axis, float value) {
    RectTransform* c = content.get();
    if (!c) return;
    const Box view = ViewBox(), box = ContentBox();
    const float hidden = Axis(box.size(), axis) - Axis(view.size(), axis);
    // The inverse of NormalizedPosition: with the view starting at 0 and 200 hidden, 0.75 puts the
    // content's lower edge at -150, which reads back as 150 / 200.
    const float wantedMin = Axis(view.min, axis) - Mathf::Clamp01(value) * hidden;
    Vector2 position = c->anchoredPosition();
    const float moved = Axis(position, axis) + wantedMin - Axis(box.min, axis);
    if (std::fabs(Axis(position, axis) - moved) <= 0.01f) return;
    Axis(position, axis) = moved;
    c->SetAnchoredPosition(position);
    // Otherwise a glide still under way would carry the content off the position just set.
    Axis(velocity_, axis) = 0;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    const RectTransform* view = viewRect();
    if (!isActiveAndEnabled() || !view || !content) return;
    // From where the finger went down, so the content stays under it past the drag threshold.
    pointerStart_ = view->ScreenPointToLocalPoint(eventData.pressPosition);
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    const RectTransform* view = viewRect();
    if (!dragging_ || !isActiveAndEnabled() || !view || !content) return;
    Vector2 position = contentStart_ + view->ScreenPointToLocalPoint(eventData.position) - pointerStart_;
    // Past an end the content follows the pointer less and less (or not at all when clamped).
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Vector2 viewSize = ViewBox().size();
        // Adding the offset put the content back at its end. The offset points against the pull,
        // so subtracting its softened value lets part of the pull show again.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewSize.x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewSize.y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
    // OnDrag ignores the rest of a drag cut off here, until OnBeginDrag sets the flag again.
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    const float dt = Time::unscaledDeltaTime();
    // A zero dt would divide by zero in the velocity measurement below.
    if (!c || dt <= 0) return;
    const Vector2 offset = CalculateOffset({});
    if (!dragging_ && (offset != Vector2::zero() || velocity_ != Vector2::zero())) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = Axis(velocity_, axis);
            if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
                // The target is the end itself, and the speed left from the drag carries into the
                // spring.
                Axis(position, axis) = SmoothDamp(Axis(position, axis), Axis(position, axis) + Axis(offset, axis), speed, elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135,
                // two steps of half a second leave the same 0.135 as one full second.
                speed *= std::pow(decelerationRate, dt);
                // The decay alone would only creep towards zero, so a speed below one unit per
                // second counts as stopped.
                if (std::fabs(speed) < 1) speed = 0;
                Axis(position, axis) += speed * dt;
            } else {
                speed = 0;
            }
        }
        // The glide may have stepped past an end in this frame; this pulls the position back
        // before it is applied.
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia) {
        const Vector2 newVelocity = (c->anchoredPosition() - previousPosition_) / dt;
        // Blending evens out jumpy pointer movement: a frame of 0.02 s takes one fifth of the new
        // speed, and one of 0.1 s or longer takes all of it.
        velocity_ = Vector2::LerpUnclamped(velocity_, newVelocity, Mathf::Clamp01(dt * 10));
    }
    ReportIfMoved();
}

void ScrollRect::ReportIfMoved() {
    const Vector2 position = content ? content->anchoredPosition() : Vector2{};
    const Box view = ViewBox(), box = ContentBox();
    // The boxes are compared too, because resizing the view or content can change the normalized
    // position while the anchored position stays the same.
    const bool moved = position != previousPosition_ || view.min != previousView_.min || view.max != previousView_.max ||
                       box.min != previousContent_.min || box.max != previousContent_.max;
    // Stored before the listeners run, so a move made by a listener counts as new at the next
    // report.
    previousPosition_ = position;
    previousView_ = view;
    previousContent_ = box;
    if (moved) onValueChanged.Invoke(normalizedPosition());
}

} // namespace qt
