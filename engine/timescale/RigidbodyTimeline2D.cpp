/*
 * Translates between a body's real velocity and its velocity at scale 1. Reads divide by the scale
 * and writes multiply by it, except that at scale 0 reads come from stored_, since division could
 * not recover the value. Timeline::rigidbody2D makes the wrapper once a body is found and returns
 * the same one afterwards.
 */
#include "engine/timescale/RigidbodyTimeline2D.h"

#include "engine/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/timescale/Timeline.h"

namespace qt {

RigidbodyTimeline2D::RigidbodyTimeline2D(Rigidbody2D& body, float timeScale) : body_(&body), timeScale_(timeScale) {}

RigidbodyTimeline2D::~RigidbodyTimeline2D() = default;

Vector2 RigidbodyTimeline2D::velocity() const {
    if (!body_) return {};
    if (timeScale_ == 0) return stored_;
    return body_->velocity() / timeScale_;
}

void RigidbodyTimeline2D::SetVelocity(Vector2 v) {
    if (!body_) return;
    stored_ = v;
    body_->SetVelocity(v * timeScale_);
}

void RigidbodyTimeline2D::OnTimeScaleChanged(float previous, float current) {
    timeScale_ = current;
    if (!body_) return;
    // Body velocity 4 at scale 0.5 stores 8; scale 0 then stops the body, and leaving 0 keeps the
    // stored 8, so 0.5 gives 4 again.
    if (previous != 0) stored_ = body_->velocity() / previous;
    body_->SetVelocity(stored_ * current);
}

// Defined here so that timelines without a body never depend on the physics layer.
RigidbodyTimeline2D* Timeline::rigidbody2D() {
    if (!body_) {
        Rigidbody2D* body = GetComponent<Rigidbody2D>();
        if (!body) return nullptr;
        lastScale_ = timeScale();
        body_ = std::make_unique<RigidbodyTimeline2D>(*body, lastScale_);
    }
    return body_.get();
}

} // namespace qt
