#pragma once
// The layout of a UI object: a rectangle placed relative to its parent's rectangle by anchors, a
// pivot, an anchored position and a size delta, in canvas units (reference pixels of 750 x 1334).
//
// It sits beside the object's Transform and keeps the Transform's local position on the pivot,
// so moving, scaling or turning the Transform (tweens do) moves the drawn rectangle, and a
// Transform moved from outside shows up as a new anchored position.

#include "engine/Component.h"
#include "engine/Math.h"

#include <array>
#include <string>

namespace qt {

class GameObject;

/// Placement of a UI element inside its parent's rectangle (classic engine semantics).
class RectTransform final : public Component {
public:
    /// Makes a game object with a RectTransform under `parent` (nullptr: a scene root).
    static RectTransform* Create(const std::string& name, Transform* parent);
    /// The same, anchored at one point of the parent with its position and size.
    static RectTransform* Create(const std::string& name, Transform* parent, Vector2 anchor, Vector2 anchoredPosition,
                                 Vector2 size);
    /// The object's RectTransform, or nullptr.
    static RectTransform* Of(const GameObject& object);

    /// Lower-left anchor as a fraction of the parent's rectangle.
    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    /// Upper-right anchor; equal to anchorMin for a fixed-size element, apart to stretch.
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    /// Both anchors at once.
    void SetAnchors(Vector2 min, Vector2 max);
    /// The point the element turns and scales about, as a fraction of its own rectangle.
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    /// The pivot's offset from the anchor reference point (the anchors interpolated by the pivot).
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    /// The size minus the size spanned by the anchors.
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    /// Sets sizeDelta so the width (axis 0) or height (axis 1) is `size`, anchors unchanged.
    void SetSizeWithCurrentAnchors(int axis, float size);
    /// Stretches over the whole parent: anchors 0 and 1, no offsets.
    void FillParent();

    /// The rectangle in its own local space: (x, y) is the lower-left corner relative to the pivot.
    Rect rect() const;
    /// The parent's RectTransform, or nullptr for a root (a canvas).
    RectTransform* parentRect() const;

    /// The four corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> GetWorldCorners() const;
    /// A screen point (pixels, origin bottom left) in this rectangle's local space.
    Vector2 ScreenPointToLocalPoint(Vector2 screen) const;
    /// True when the screen point lies inside the rectangle.
    bool ContainsScreenPoint(Vector2 screen) const;

    /// Re-applies the anchors to the Transform after a parent's rectangle changed (the canvas
    /// pass calls it every frame; setters call it at once for this element and its children).
    void ApplyLayout();

private:
    void ApplyLayoutTree();
    /// Where anchoredPosition is measured from, in the parent's local space.
    Vector2 AnchorReference() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    /// The anchor reference last applied to the Transform's local position.
    Vector2 reference_;
    const Transform* laidOutParent_ = nullptr;
    bool laidOut_ = false;
};

} // namespace qt
