#pragma once
// The shape of an object for trigger contacts and overlap queries. Every collider is a trigger.
// A collider whose object has a Rigidbody2D moves with that body; any other collider is static.
// Shapes scale with the transform's lossy scale and rotate with it.
//
// Trigger contacts need at least one Rigidbody2D: two static colliders never meet. Enter and exit
// are sent, right after the physics step that found them, to OnTriggerEnter2D / OnTriggerExit2D of
// every enabled behaviour on both objects, each side getting the other collider. Disabling a
// collider (or deactivating or destroying its object) ends its contacts at once: the other side,
// if still active, gets OnTriggerExit2D during that call, while the collider is still alive.

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/physics/Bounds2D.h"

namespace qt {

class PhysicsSystem;
class Rigidbody2D;
namespace physics_detail {
struct ColliderSlot;
}

/// Base of BoxCollider2D and CircleCollider2D.
class Collider2D : public Behaviour {
public:
    ~Collider2D() override;

    /// The collider's shape in its object's frame: origin at the object's position, axes turned
    /// with its rotation, lengths already multiplied by the lossy scale.
    struct Shape {
        bool circle = false;
        Vector2 center;   ///< the offset, scaled
        Vector2 halfSize; ///< box half extents (boxes only)
        float radius = 0; ///< circle radius (circles only)
        bool operator==(const Shape&) const = default;
    };

    /// Always true: this engine simulates triggers only.
    bool isTrigger() const { return true; }
    /// The shape's centre relative to the object, in the object's local (unscaled) units.
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    /// The Rigidbody2D on the same object, or nullptr for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    /// The shape as it is now (from the transform's current scale).
    Shape shape() const;
    /// The world-space box around the shape at the transform's current pose.
    Bounds2D bounds() const;
    /// True when the world point lies inside the shape (edges included).
    bool OverlapPoint(Vector2 worldPoint) const;
    /// True while a trigger contact with `other` is in effect (entered and not yet exited).
    bool IsTouching(const Collider2D* other) const;

    /// Enabling adds the shape to the physics (built at the next step or query); disabling
    /// removes it at once.
    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider2D() = default;
    /// The shape for a given lossy scale; offset and sizes are in local units.
    virtual Shape ComputeShape(Vector2 lossyScale) const = 0;
    /// Subclasses call this when a size or radius changes.
    void ShapeChanged();

private:
    friend class PhysicsSystem;
    Vector2 offset_;
    PhysicsSystem* system_ = nullptr;
    physics_detail::ColliderSlot* slot_ = nullptr;
};

} // namespace qt
