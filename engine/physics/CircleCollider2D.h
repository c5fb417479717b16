#pragma once
// A circle collider. Its world radius is the radius times the larger of the two lossy scale axes.

#include "engine/physics/Collider2D.h"

namespace qt {

/// A circle trigger of `radius` local units (default 0.5).
class CircleCollider2D : public Collider2D {
public:
    /// Radius in local units.
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    Shape ComputeShape(Vector2 lossyScale) const override;

private:
    float radius_ = 0.5f;
};

} // namespace qt
