/*
 * Keeps a local size and turns it into a scaled box shape, telling the base class of each change.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace qt {

void BoxCollider2D::SetSize(Vector2 size) {
    size_ = size;
    ShapeChanged();
}

Collider2D::Shape BoxCollider2D::ComputeShape(Vector2 lossyScale) const {
    Shape s;
    s.center = Vector2::Scale(offset(), lossyScale);
    // fabs keeps a mirrored object's half sizes from going negative: width 2 at scale -3 gives 3.
    s.halfSize = {std::fabs(size_.x * lossyScale.x) * 0.5f, std::fabs(size_.y * lossyScale.y) * 0.5f};
    return s;
}

} // namespace qt
