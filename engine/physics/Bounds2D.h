#pragma once
// An axis-aligned box in world units, given by its centre and size (what Collider2D::bounds returns).

#include "engine/Math.h"

namespace qt {

/// A world-space axis-aligned bounding box.
struct Bounds2D {
    Vector2 center; ///< world position of the middle
    Vector2 size;   ///< full width and height

    /// Half the size.
    constexpr Vector2 extents() const { return size * 0.5f; }
    constexpr Vector2 min() const { return center - extents(); }
    constexpr Vector2 max() const { return center + extents(); }
    /// True when the point lies inside or on the edge.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= min().x && p.x <= max().x && p.y >= min().y && p.y <= max().y;
    }
    /// True when the two boxes overlap or touch.
    constexpr bool Intersects(const Bounds2D& o) const {
        return min().x <= o.max().x && o.min().x <= max().x && min().y <= o.max().y && o.min().y <= max().y;
    }
};

} // namespace qt
