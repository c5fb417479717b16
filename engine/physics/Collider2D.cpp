/*
 * Computes a collider's shape, bounds and point test from the transform at each call, and ties its
 * place in the physics system to being enabled. OnEnable registers it with the current world's
 * PhysicsSystem, OnDisable takes it out, and shape changes are passed on only while it is
 * registered. The geometric tests need no registration; IsTouching asks the system.
 */
#include "engine/physics/Collider2D.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

namespace qt {

Collider2D::~Collider2D() {
    // OnDisable has normally removed the shape already; this only guards against a leak.
    if (slot_ && system_) system_->RemoveCollider(*this, false);
}

void Collider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    ShapeChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return gameObject()->GetComponent<Rigidbody2D>(); }

Collider2D::Shape Collider2D::shape() const { return ComputeShape(transform()->lossyScale()); }

Bounds2D Collider2D::bounds() const {
    const Shape s = shape();
    const Transform* t = transform();
    const Vector2 center = t->position() + Vector2::Rotate(s.center, t->angle());
    if (s.circle) return {center, Vector2{s.radius, s.radius} * 2};
    // The box's corners, turned: the extents along each world axis.
    const float radians = t->angle() * Mathf::Deg2Rad;
    const float c = std::fabs(std::cos(radians)), n = std::fabs(std::sin(radians));
    // A box with half size (2, 1) turned by 90 degrees gives (1, 2).
    const Vector2 extents{c * s.halfSize.x + n * s.halfSize.y, n * s.halfSize.x + c * s.halfSize.y};
    return {center, extents * 2};
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    const Shape s = shape();
    const Transform* t = transform();
    // The point is turned back into the object's frame, where the box is axis-aligned, instead of
    // turning the box.
    const Vector2 local = Vector2::Rotate(worldPoint - t->position(), -t->angle()) - s.center;
    if (s.circle) return local.sqrMagnitude() <= s.radius * s.radius;
    return std::fabs(local.x) <= s.halfSize.x && std::fabs(local.y) <= s.halfSize.y;
}

bool Collider2D::IsTouching(const Collider2D* other) const {
    return other && system_ && system_->IsTouching(*this, *other);
}

void Collider2D::OnEnable() {
    World* world = World::current();
    if (!world) return;
    system_ = &world->System<PhysicsSystem>();
    system_->AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (system_) system_->RemoveCollider(*this);
}

void Collider2D::ShapeChanged() {
    // Without a slot there is no registered shape to update; ComputeShape reads the new values
    // when it is next called.
    if (system_ && slot_) system_->ColliderShapeChanged(*this);
}

} // namespace qt
