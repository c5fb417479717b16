/*
 * Keeps a local radius and turns it into a scaled circle shape, telling the base class of each
 * change.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace qt {

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

Collider2D::Shape CircleCollider2D::ComputeShape(Vector2 lossyScale) const {
    Shape s;
    s.circle = true;
    s.center = Vector2::Scale(offset(), lossyScale);
    // An uneven scale still gives a circle: radius 0.5 at scale (2, -4) becomes 2.
    s.radius = std::fabs(radius_) * std::max(std::fabs(lossyScale.x), std::fabs(lossyScale.y));
    return s;
}

} // namespace qt
