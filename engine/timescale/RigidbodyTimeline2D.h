#pragma once
// Applies a timeline's scale to a rigid body: the velocity written here is the velocity at scale 1,
// the body moves with it times the scale, and a change of scale rescales the body's velocity.

#include "engine/Math.h"
#include "engine/Object.h"

namespace qt {

class Rigidbody2D;

class RigidbodyTimeline2D {
public:
    RigidbodyTimeline2D(Rigidbody2D& body, float timeScale);
    // Virtual so a Timeline calls it without linking the physics layer.
    virtual ~RigidbodyTimeline2D();

    /// The unscaled velocity.
    Vector2 velocity() const;
    /// Sets the unscaled velocity; the body gets velocity x time scale.
    void SetVelocity(Vector2 v);
    /// Rescales the body's current velocity to a new scale (kept aside while the scale is 0).
    virtual void OnTimeScaleChanged(float previous, float current);
    Rigidbody2D* body() const { return body_.get(); }

private:
    Ref<Rigidbody2D> body_;
    float timeScale_;
    Vector2 stored_; // the unscaled velocity while the scale is 0
};

} // namespace qt
