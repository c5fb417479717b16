#pragma once
// A rectangle collider, centred on the object plus the offset, turned with the object.

#include "engine/physics/Collider2D.h"

namespace qt {

/// A box trigger of `size` local units (default 1 x 1).
class BoxCollider2D : public Collider2D {
public:
    /// Width and height in local units (scaled by the transform's lossy scale).
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);

protected:
    Shape ComputeShape(Vector2 lossyScale) const override;

private:
    Vector2 size_ = Vector2::one();
};

} // namespace qt
