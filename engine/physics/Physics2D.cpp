/*
 * Answers overlap and contact queries by forwarding them to the current world's PhysicsSystem.
 * Each call looks the system up anew; when there is no world or no physics system, the queries
 * report no hits and no contact, and syncing does nothing. The single-result forms run the full
 * query and take its first hit.
 */
#include "engine/physics/Physics2D.h"

#include "engine/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace qt {

namespace {
/// The current world's physics, or nullptr when nothing has used physics yet.
PhysicsSystem* System() {
    World* world = World::current();
    return world ? world->FindSystem<PhysicsSystem>() : nullptr;
}
// The order is the one PhysicsSystem returned; nothing is sorted by distance here.
Collider2D* First(const std::vector<Collider2D*>& hits) { return hits.empty() ? nullptr : hits.front(); }
} // namespace

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask,
                                                     const ColliderFilter& keep) {
    PhysicsSystem* physics = System();
    return physics ? physics->OverlapCircleAll(point, radius, layerMask, keep) : std::vector<Collider2D*>{};
}

// No filter is passed on, so a caller that needs one has to use OverlapCircleAll.
Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask) {
    return First(OverlapCircleAll(point, radius, layerMask));
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 point, Vector2 size, float angle, int layerMask) {
    PhysicsSystem* physics = System();
    return physics ? physics->OverlapBoxAll(point, size, angle, layerMask) : std::vector<Collider2D*>{};
}

Collider2D* Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, int layerMask) {
    return First(OverlapBoxAll(point, size, angle, layerMask));
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    PhysicsSystem* physics = System();
    return physics ? physics->OverlapPointAll(point, layerMask) : std::vector<Collider2D*>{};
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) { return First(OverlapPointAll(point, layerMask)); }

bool Physics2D::IsTouching(const Collider2D* a, const Collider2D* b) {
    PhysicsSystem* physics = System();
    // Both pointers are tested before they are dereferenced, so a null collider touches nothing.
    return physics && a && b && physics->IsTouching(*a, *b);
}

void Physics2D::SyncTransforms() {
    if (PhysicsSystem* physics = System()) physics->SyncTransforms();
}

} // namespace qt
