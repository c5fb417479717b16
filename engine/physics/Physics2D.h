#pragma once
// Static physics queries on the current world, with the classic engine names.
//
//   for (Collider2D* hit : Physics2D::OverlapCircleAll(transform()->position(), 0.5f)) ...

#include "engine/Math.h"
#include "engine/physics/ColliderFilter.h"

#include <vector>

namespace qt {

class Collider2D;

/// Overlap queries. Shapes are tested exactly (not by their bounding boxes); triggers are included;
/// the results are in the creation order of the colliders. Transforms moved since the last step
/// are taken into account. `layerMask` selects GameObject::layer bits (-1: all).
class Physics2D {
public:
    /// `keep`, when given, chooses among the colliders before their shape test (see ColliderFilter).
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, int layerMask = -1,
                                                     const ColliderFilter& keep = nullptr);
    /// The first collider overlapping the circle, or nullptr.
    static Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = -1);
    /// Box of `size` centred on `point`, turned by `angle` degrees.
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 point, Vector2 size, float angle, int layerMask = -1);
    static Collider2D* OverlapBox(Vector2 point, Vector2 size, float angle, int layerMask = -1);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = -1);
    /// The first collider containing the point, or nullptr.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = -1);
    /// True while a trigger contact between the two is in effect.
    static bool IsTouching(const Collider2D* a, const Collider2D* b);
    /// Carries moved transforms into the physics bodies now.
    static void SyncTransforms();
};

} // namespace qt
