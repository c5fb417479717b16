/*
 * Keeps a Transform's local position equal to an anchor reference, taken from the parent's
 * rectangle, plus the anchored position. The anchored position is not stored but read back as
 * local position minus reference_. Setters store their field and then lay out this element before
 * its children, since a child's reference depends on its parent's rectangle. Sizes are not cached
 * either: rect() climbs through the parents on each call.
 */
#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/ui/UiStamp.h"


namespace qt {

namespace {
/// A new size, pivot or anchor can resize what is drawn without moving any transform.
void Changing(Vector2& field, Vector2 value) {
    if (field.x == value.x && field.y == value.y) return; // exact: Vector2 == allows a drift
    field = value;
    UiStamp::Bump();
}
} // namespace

RectTransform* RectTransform::Create(const std::string& name, Transform* parent) {
    return GameObject::Create(name, parent)->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Create(const std::string& name, Transform* parent, Vector2 anchor, Vector2 anchoredPosition,
                                     Vector2 size) {
    RectTransform* rect = Create(name, parent);
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(anchoredPosition);
    rect->SetSizeDelta(size);
    return rect;
}

RectTransform* RectTransform::Of(const GameObject& object) {
    return object.GetComponent<RectTransform>();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    Changing(anchorMin_, v);
    ApplyLayoutTree();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    Changing(anchorMax_, v);
    ApplyLayoutTree();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Changing(anchorMin_, min);
    Changing(anchorMax_, max);
    ApplyLayoutTree();
}

void RectTransform::SetPivot(Vector2 v) {
    Changing(pivot_, v);
    ApplyLayoutTree();
}

Vector2 RectTransform::anchoredPosition() const { return transform()->localPosition() - reference_; }

void RectTransform::SetAnchoredPosition(Vector2 v) {
    // Brings reference_ up to date first; with a stale one the element would land off by however
    // far the reference has moved.
    ApplyLayout();
    transform()->SetLocalPosition(reference_ + v);
}

void RectTransform::SetSizeDelta(Vector2 v) {
    Changing(sizeDelta_, v);
    ApplyLayoutTree();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const RectTransform* parent = parentRect();
    const Rect pr = parent ? parent->rect() : Rect{};
    Vector2 delta = sizeDelta_;
    // With anchors at 0 and 1 in a parent 750 wide, a size of 700 gives delta.x = 700 - 750 = -50.
    if (axis == 0)
        delta.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
    else
        delta.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(delta);
}

void RectTransform::FillParent() {
    anchorMin_ = Vector2::zero();
    anchorMax_ = Vector2::one();
    sizeDelta_ = Vector2::zero();
    ApplyLayoutTree();
    // The layout pass above preserves the old anchored position, so it has to be cleared
    // separately.
    SetAnchoredPosition(Vector2::zero());
}

RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform()->parent();
    return parent ? Of(*parent->gameObject()) : nullptr;
}

Rect RectTransform::rect() const {
    Vector2 size = sizeDelta_;
    if (const RectTransform* parent = parentRect()) {
        const Rect pr = parent->rect();
        size += Vector2::Scale({pr.width, pr.height}, anchorMax_ - anchorMin_);
    }
    // A sizeDelta of -50 stretched over a 750 wide parent gives a width of 700, and a pivot of 0.5
    // puts x at -350.
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    const Transform* t = transform();
    return {t->TransformPoint({r.x, r.y}), t->TransformPoint({r.x, r.y + r.height}),
            t->TransformPoint({r.x + r.width, r.y + r.height}), t->TransformPoint({r.x + r.width, r.y})};
}

Vector2 RectTransform::ScreenPointToLocalPoint(Vector2 screen) const { return transform()->InverseTransformPoint(screen); }

bool RectTransform::ContainsScreenPoint(Vector2 screen) const { return rect().Contains(ScreenPointToLocalPoint(screen)); }

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = parentRect();
    if (!parent) return Vector2::zero();
    const Rect pr = parent->rect();
    // A parent 750 wide with a centred pivot starts at x = -375; anchors 0 and 1 with pivot 0.25
    // give -375 + 187.5 = -187.5.
    return {pr.x + pr.width * Mathf::LerpUnclamped(anchorMin_.x, anchorMax_.x, pivot_.x),
            pr.y + pr.height * Mathf::LerpUnclamped(anchorMin_.y, anchorMax_.y, pivot_.y)};
}

void RectTransform::ApplyLayout() {
    Transform* t = transform();
    const Vector2 reference = AnchorReference();
    if (!laidOut_) {
        // A new element's local position is its anchored position.
        laidOut_ = true;
        laidOutParent_ = t->parent();
    } else if (t->parent() != laidOutParent_) {
        // Re-parented: SetParent kept the world position, so the anchored position follows it.
        laidOutParent_ = t->parent();
        reference_ = reference;
        return;
    }
    if (reference != reference_) {
        // Shifts by the difference to keep the anchored position: when the reference goes from 100
        // to 150, a local position of 120 becomes 170, still 20 away.
        t->SetLocalPosition(t->localPosition() + reference - reference_);
        reference_ = reference;
    }
}

// A child without a RectTransform ends the walk on its branch, so nothing below it is laid out
// here.
void RectTransform::ApplyLayoutTree() {
    ApplyLayout();
    for (Transform* child : transform()->children())
        if (auto* rt = Of(*child->gameObject())) rt->ApplyLayoutTree();
}

} // namespace qt
