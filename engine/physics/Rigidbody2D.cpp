/*
 * Keeps a body's motion state on the component and passes changes to the physics system while the
 * body has a slot there. OnEnable finds the current world's system and registers; the other calls
 * go through the pointer it stored. Without a slot, velocities and pending moves simply stay in
 * the fields.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace qt {

Rigidbody2D::~Rigidbody2D() {
    // OnDisable has normally removed the body already; this only guards against a leak.
    if (slot_ && system_) system_->RemoveBody(*this, false);
}

Vector2 Rigidbody2D::velocity() const { return velocity_; }

void Rigidbody2D::SetVelocity(Vector2 v) {
    velocity_ = v;
    if (system_ && slot_) system_->SetBodyVelocity(*this);
}

float Rigidbody2D::angularVelocity() const { return angularVelocity_; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (system_ && slot_) system_->SetBodyVelocity(*this);
}

// A pending move is reported at once, so a read straight after MovePosition gives the target while
// the transform still has the old place.
Vector2 Rigidbody2D::position() const { return movePosition_ ? *movePosition_ : transform()->position(); }

float Rigidbody2D::rotation() const { return moveRotation_ ? *moveRotation_ : transform()->angle(); }

void Rigidbody2D::MovePosition(Vector2 worldPosition) { movePosition_ = worldPosition; }

void Rigidbody2D::MoveRotation(float worldDegrees) { moveRotation_ = Mathf::NormalizeAngle(worldDegrees); }

void Rigidbody2D::AddForce(Vector2 force) {
    // A force that arrives without a slot is dropped, whereas a velocity is kept.
    if (isKinematic || !system_ || !slot_) return;
    system_->ApplyForce(*this, force);
}

void Rigidbody2D::OnEnable() {
    World* world = World::current();
    if (!world) return;
    system_ = &world->System<PhysicsSystem>();
    system_->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (system_) system_->RemoveBody(*this);
}

void Rigidbody2D::OnDestroy() {
    // Colliders waiting for this (disabled) body become static ones.
    if (system_) system_->BodyDestroyed(*this);
}

} // namespace qt
