#pragma once
// The world's 2D physics: owns the Box2D world (kept out of this header), steps it after each
// FixedUpdate pass and delivers the trigger events of that step. Created on first use by the first
// collider or rigid body that is enabled: `world.System<PhysicsSystem>()`.
//
// One step (FixedStep):
//   1. build the bodies of newly enabled colliders and rigid bodies;
//   2. carry moved transforms (Transform::version) and changed shapes into the bodies;
//   3. step Box2D by the fixed delta time (no gravity, no sleeping);
//   4. copy the poses of moved rigid bodies back to their transforms;
//   5. send the trigger enters and exits that the step produced.
// A contact that starts during a step's motion is found at the start of the next step (as Box2D
// does); a transform placed inside a trigger is found in the very next step.
// Static colliders ride a few shared static bodies, their shapes placed in world space, so that the
// step's walks over Box2D's bodies stay short in a level of a thousand walls.

#include "engine/Math.h"
#include "engine/World.h"
#include "engine/physics/ColliderFilter.h"

#include <memory>
#include <vector>

namespace qt {

class Collider2D;
class Rigidbody2D;

/// Box2D underneath the Rigidbody2D and Collider2D components. Box2D is not reentrant: nothing here
/// is called from inside a Box2D callback, and game code never runs inside one.
class PhysicsSystem final : public WorldSystem {
public:
    /// Its place in the frame loop.
    static constexpr SystemOrder order = SystemOrder::PhysicsSystem;
    explicit PhysicsSystem(World& world);
    ~PhysicsSystem() override;

    /// One physics step and its trigger events; called by the frame loop after each FixedUpdate pass.
    void FixedStep() override;

    /// Builds pending bodies and carries moved transforms into them (queries do this themselves).
    void SyncTransforms();

    // --- queries (exact shape tests; results in creation order of the colliders) ---------
    /// Every collider whose shape overlaps the circle. `layerMask` filters by GameObject::layer;
    /// `keep`, when given, before the exact shape test, so a caller looking for a few kinds of
    /// object pays no shape test for the others.
    std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, int layerMask = -1,
                                              const ColliderFilter& keep = nullptr);
    /// Every collider whose shape overlaps the box of `size` turned by `angle` degrees.
    std::vector<Collider2D*> OverlapBoxAll(Vector2 point, Vector2 size, float angle, int layerMask = -1);
    /// Every collider whose shape contains the point.
    std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = -1);
    /// True while a trigger contact between the two is in effect (entered, not yet exited).
    bool IsTouching(const Collider2D& a, const Collider2D& b) const;

    // --- statistics, for tests and benchmarks ----------------------------------------------
    int bodyCount() const;
    /// Trigger contacts currently in effect.
    int touchingCount() const;
    /// Box2D contacts: pairs whose padded bounding boxes overlap (each tested exactly every step).
    int contactCount() const;

    // --- bookkeeping, called by the components ----------------------------------------------
    void AddCollider(Collider2D& collider);
    /// Removes the collider's shape now; its partners get OnTriggerExit2D before this returns
    /// (unless `sendExits` is false).
    void RemoveCollider(Collider2D& collider, bool sendExits = true);
    void ColliderShapeChanged(Collider2D& collider);
    void AddBody(Rigidbody2D& body);
    /// Removes the body now (its colliders wait until it is enabled again); partners get exits.
    void RemoveBody(Rigidbody2D& body, bool sendExits = true);
    /// The component is being destroyed: colliders that waited for it become static.
    void BodyDestroyed(Rigidbody2D& body);
    void SetBodyVelocity(Rigidbody2D& body);
    void ApplyForce(Rigidbody2D& body, Vector2 force);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace qt
