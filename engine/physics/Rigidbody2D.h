#pragma once
// A body moved by the physics step. Its colliders (the Collider2D components on the same object)
// move with it; the step writes the body's pose back to the transform, and moving the transform
// moves the body. Gravity is zero and every collider is a trigger, so nothing pushes a body: it
// moves only by its velocity, MovePosition / MoveRotation, AddForce or its transform.

#include "engine/Behaviour.h"
#include "engine/Math.h"

#include <optional>

namespace qt {

class PhysicsSystem;
namespace physics_detail {
struct BodySlot;
}

/// A dynamic body. While it is disabled (or its object inactive) its colliders are not simulated.
class Rigidbody2D : public Behaviour {
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    /// When true no force moves the body (AddForce is ignored); it is otherwise simulated the same,
    /// and meets static colliders (unlike a Box2D kinematic body, which would not).
    bool isKinematic = false;

    /// Linear velocity in world units per second.
    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    /// Angular velocity in degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    /// The body's position: the transform's after the latest step, or the target of a pending move.
    Vector2 position() const;
    /// The body's rotation in degrees, in [0, 360).
    float rotation() const;
    /// Places the body at `worldPosition` in the next physics step (the velocity does not move it
    /// in that step); the transform follows after the step.
    void MovePosition(Vector2 worldPosition);
    /// Turns the body to `worldDegrees` in the next physics step.
    void MoveRotation(float worldDegrees);
    /// Accelerates the body by `force` (mass 1) during the next step; ignored when kinematic.
    void AddForce(Vector2 force);

    /// Enabling creates the body at the transform's pose; disabling removes it (and its
    /// colliders' contacts) at once, keeping the velocity for the next enable.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsSystem;
    PhysicsSystem* system_ = nullptr;
    physics_detail::BodySlot* slot_ = nullptr;
    Vector2 velocity_;            // authoritative while the body is not simulated
    float angularVelocity_ = 0;   // degrees per second
    std::optional<Vector2> movePosition_;
    std::optional<float> moveRotation_;
};

} // namespace qt
