#include "engine/physics/PhysicsSystem.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/TransformWatcher.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace qt {

namespace physics_detail {

struct ColliderSlot;

/// The collider slots on one transform, and whether they wait in the system's list of moved ones.
/// It is the transform's watcher, so that a move reaches it without a lookup.
struct Watch final : TransformWatcher {
    explicit Watch(std::vector<Watch*>& movedList) : moved(movedList) {}
    void TransformChanged(Transform&) override { Queue(); }
    void Queue() {
        if (queued) return;
        queued = true;
        moved.push_back(this);
    }
    std::vector<Watch*>& moved;
    std::vector<ColliderSlot*> slots;
    bool queued = false;
};

/// A static body that holds the fixtures of several static colliders, each shape placed in world
/// space: Box2D walks every body a few times a step, and a level has over a thousand static colliders.
struct SharedStatic {
    b2Body* body = nullptr;
    int riders = 0;
};

/// The Box2D body of a Rigidbody2D and the colliders riding on it.
struct BodySlot {
    Rigidbody2D* owner = nullptr;
    Transform* transform = nullptr; ///< the owner's, read every step
    b2Body* body = nullptr;
    unsigned long long version = 0; ///< transform version last carried into the body
    std::vector<ColliderSlot*> colliders;
    std::size_t index = 0; ///< place in Impl::bodies
    // Per step: the pose before it, and a velocity kept aside while a MovePosition applies.
    b2Vec2 prePosition;
    float preAngle = 0;
    bool restoreVelocity = false;
    b2Vec2 keptVelocity;
    float keptAngularVelocity = 0;
};

/// The Box2D fixture of an enabled Collider2D: on its Rigidbody2D's body, or on a shared static body
/// when it has none.
struct ColliderSlot {
    Collider2D* owner = nullptr;
    Transform* transform = nullptr; ///< the owner's, read every step
    Watch* watch = nullptr;         ///< the transform's
    std::uint64_t serial = 0; ///< unique for the system's life; keys the contact pairs
    b2Fixture* fixture = nullptr;
    SharedStatic* shared = nullptr;
    // A static collider's pose, as a body of its own would hold it.
    b2Vec2 position;
    float angle = 0; ///< radians
    BodySlot* bodySlot = nullptr;
    Collider2D::Shape shape;        ///< as built into the fixture
    unsigned long long version = 0; ///< transform version last carried into the fixture
    bool needsBuild = true;
    bool shapeDirty = false;
    int pairCount = 0; ///< contact pairs naming this slot
    std::size_t index = 0; ///< place in Impl::colliders
};

} // namespace physics_detail

using physics_detail::BodySlot;
using physics_detail::ColliderSlot;
using physics_detail::SharedStatic;
using physics_detail::Watch;

namespace {

/// Shapes thinner than this are widened to it (Box2D needs a positive size).
constexpr float kMinExtent = 1e-5f;

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
float ToRadians(float degrees) { return degrees * Mathf::Deg2Rad; }

/// Box2D asserts on a non-finite place, and its broad phase needs finite boxes around a body, so
/// such a place is refused with a log line and the body stays out of the world or where it was.
constexpr float MaxPlace = 1e6f;
bool Placeable(Vector2 position, float degrees, const Component& owner) {
    const auto fine = [](float v) { return std::isfinite(v) && std::abs(v) <= MaxPlace; };
    if (fine(position.x) && fine(position.y) && std::isfinite(degrees)) return true;
    Debug::LogError("Physics: '" + owner.gameObject()->name + "' cannot be placed at (" + std::to_string(position.x) +
                    ", " + std::to_string(position.y) + ") turned " + std::to_string(degrees) + " degrees; it is not moved");
    return false;
}

ColliderSlot* SlotOf(const b2Fixture* fixture) {
    return reinterpret_cast<ColliderSlot*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

/// Writes a collider shape into a Box2D shape of the same kind. Polygons get no skin radius, so
/// contacts and queries follow the exact outline.
void WriteShape(const Collider2D::Shape& shape, b2Shape& out) {
    if (shape.circle) {
        auto& circle = static_cast<b2CircleShape&>(out);
        circle.m_p = ToB2(shape.center);
        circle.m_radius = std::max(shape.radius, kMinExtent);
    } else {
        auto& box = static_cast<b2PolygonShape&>(out);
        box.SetAsBox(std::max(shape.halfSize.x, kMinExtent), std::max(shape.halfSize.y, kMinExtent),
                     ToB2(shape.center), 0);
        box.m_radius = 0;
    }
}

/// The shape placed at `pose` with the arithmetic Box2D uses for a body's shapes, so that the fat
/// boxes and contact tests come out as they would on a body of its own at that pose.
void WritePlacedShape(const Collider2D::Shape& shape, const b2Transform& pose, b2Shape& out) {
    WriteShape(shape, out);
    if (shape.circle) {
        auto& circle = static_cast<b2CircleShape&>(out);
        circle.m_p = b2Mul(pose, circle.m_p);
        return;
    }
    auto& box = static_cast<b2PolygonShape&>(out);
    for (int i = 0; i < box.m_count; ++i) {
        box.m_vertices[i] = b2Mul(pose, box.m_vertices[i]);
        box.m_normals[i] = b2Mul(pose.q, box.m_normals[i]);
    }
    box.m_centroid = b2Mul(pose, box.m_centroid);
}

/// A static collider's pose.
b2Transform PoseOf(const ColliderSlot& s) { return b2Transform(s.position, b2Rot(s.angle)); }

/// Calls `test(shape, pose)` with the collider's shape in its own frame and that frame's pose, so
/// that a query meets a static collider exactly as it would meet a body of its own.
template <class Test>
bool InOwnFrame(const ColliderSlot& s, Test test) {
    if (!s.shared) return test(*s.fixture->GetShape(), s.fixture->GetBody()->GetTransform());
    b2CircleShape circle;
    b2PolygonShape box;
    b2Shape& local = s.shape.circle ? static_cast<b2Shape&>(circle) : static_cast<b2Shape&>(box);
    WriteShape(s.shape, local);
    return test(local, PoseOf(s));
}

/// Re-reads every fixture of a body into the broad-phase after a shape changed in place.
void RefreshBody(b2Body& body) { body.SetTransform(body.GetPosition(), body.GetAngle()); }

} // namespace

struct PhysicsSystem::Impl final : b2ContactListener, b2ContactFilter {
    explicit Impl(World& w) : world(w), b2world(b2Vec2(0, 0)) {
        b2world.SetAllowSleeping(false);
        // Sensors never stop a body, so the time-of-impact pass has nothing to do.
        b2world.SetContinuousPhysics(false);
        b2world.SetContactListener(this);
        b2world.SetContactFilter(this);
    }
    ~Impl() override {
        b2world.SetContactListener(nullptr);
        b2world.SetContactFilter(nullptr);
        for (auto& [transform, entry] : watched) transform->SetWatcher(nullptr);
        for (ColliderSlot* s : colliders) delete s;
        for (BodySlot* b : bodies) delete b;
    }

    /// Riders of one shared static body: few enough that re-reading them all after one moved, or
    /// finding one in the body's list to remove it, stays cheap.
    static constexpr int kRidersPerStatic = 64;

    struct PairKey {
        std::uint64_t a, b;
        bool operator==(const PairKey&) const = default;
    };
    struct PairHash {
        std::size_t operator()(const PairKey& k) const {
            return std::hash<std::uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b);
        }
    };
    /// One pair of colliders whose fixtures Box2D reported touching at some point.
    struct PairState {
        ColliderSlot* a = nullptr; ///< the lower serial
        ColliderSlot* b = nullptr;
        int touching = 0;       ///< Box2D's view: begun minus ended contacts
        bool delivered = false; ///< the behaviours' view: an enter was sent and no exit yet
        bool dirty = false;     ///< listed in `dirty`
    };
    /// A removal exit to send once the bookkeeping is done.
    struct Exit {
        Ref<Collider2D> receiver;
        Ref<Collider2D> other;
    };

    World& world;
    b2World b2world;
    std::vector<ColliderSlot*> colliders;
    std::vector<BodySlot*> bodies;
    std::vector<std::unique_ptr<SharedStatic>> statics; ///< kept when empty, for the next riders
    bool anyPending = false;
    std::uint64_t nextSerial = 1;
    std::unordered_map<PairKey, PairState, PairHash> pairs;
    std::vector<PairKey> dirty;
    int deliveredCount = 0;
    /// The watch of each transform that carries a collider.
    std::unordered_map<Transform*, Watch> watched;
    /// Watches whose transforms changed since the last Sync.
    std::vector<Watch*> moved;
    std::vector<ColliderSlot*> due; ///< Sync's colliders to look at, kept for its capacity
    /// A query's fixtures, kept for its capacity; a query from inside a query's filter finds it
    /// taken (empty) and grows its own.
    std::vector<b2Fixture*> spareFound;

    // --- which colliders moved ----------------------------------------------------------------

    void StartWatching(ColliderSlot& s) {
        Watch& watch = watched.try_emplace(s.transform, moved).first->second;
        watch.slots.push_back(&s);
        s.watch = &watch;
        s.transform->SetWatcher(&watch);
    }

    /// The slot's transform is its own object's, which outlives the object's other components.
    void StopWatching(ColliderSlot& s) {
        Watch& watch = *s.watch;
        std::erase(watch.slots, &s);
        if (!watch.slots.empty()) return;
        if (watch.queued) std::erase(moved, &watch);
        s.transform->SetWatcher(nullptr);
        watched.erase(s.transform);
    }

    // --- Box2D callbacks: record only; Box2D is locked here -------------------------------

    void BeginContact(b2Contact* contact) override { Touch(*contact, +1); }
    void EndContact(b2Contact* contact) override { Touch(*contact, -1); }

    /// A static collider never meets the rigid body of one of its ancestors (it moves with it).
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override {
        const ColliderSlot* a = SlotOf(fixtureA);
        const ColliderSlot* b = SlotOf(fixtureB);
        if (a->shared && b->bodySlot) std::swap(a, b);
        if (!(a->bodySlot && b->shared)) return true;
        return !b->owner->transform()->IsChildOf(a->bodySlot->owner->transform());
    }

    void Touch(b2Contact& contact, int delta) {
        ColliderSlot* a = SlotOf(contact.GetFixtureA());
        ColliderSlot* b = SlotOf(contact.GetFixtureB());
        if (a->serial > b->serial) std::swap(a, b);
        const PairKey key{a->serial, b->serial};
        auto [it, inserted] = pairs.try_emplace(key);
        PairState& state = it->second;
        if (inserted) {
            state.a = a;
            state.b = b;
            ++a->pairCount;
            ++b->pairCount;
        }
        state.touching += delta;
        if (!state.dirty) {
            state.dirty = true;
            dirty.push_back(key);
        }
    }

    void ErasePair(std::unordered_map<PairKey, PairState, PairHash>::iterator it) {
        --it->second.a->pairCount;
        --it->second.b->pairCount;
        pairs.erase(it);
    }

    // --- building -------------------------------------------------------------------------

    /// The fixture's shape: in the body's frame on a rigid body, placed in world space on a shared one.
    static void WriteFixtureShape(const ColliderSlot& s, b2Shape& out) {
        if (s.shared)
            WritePlacedShape(s.shape, PoseOf(s), out);
        else
            WriteShape(s.shape, out);
    }

    void CreateFixture(ColliderSlot& s, b2Body& body) {
        b2CircleShape circle;
        b2PolygonShape box;
        b2Shape& shape = s.shape.circle ? static_cast<b2Shape&>(circle) : static_cast<b2Shape&>(box);
        WriteFixtureShape(s, shape);
        b2FixtureDef def;
        def.shape = &shape;
        def.isSensor = true;
        def.density = 0; // the body keeps mass 1 at its origin: no drift from a shifted centre
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&s);
        s.fixture = body.CreateFixture(&def);
    }

    void Build(ColliderSlot& s) {
        s.needsBuild = false;
        Collider2D& collider = *s.owner;
        Transform* t = collider.transform();
        b2Body* body = nullptr;
        if (Rigidbody2D* rb = collider.attachedRigidbody()) {
            if (!rb->slot_) return; // the body is disabled: not simulated until it is enabled
            s.bodySlot = rb->slot_;
            s.bodySlot->colliders.push_back(&s);
            body = s.bodySlot->body;
        } else {
            if (!Placeable(t->position(), t->angle(), collider)) return;
            s.shared = &RoomyStatic();
            ++s.shared->riders;
            s.position = ToB2(t->position());
            s.angle = ToRadians(t->angle());
            body = s.shared->body;
        }
        s.shape = collider.shape();
        s.version = t->version();
        s.shapeDirty = false;
        CreateFixture(s, *body);
    }

    /// A shared static body with room for one more rider.
    SharedStatic& RoomyStatic() {
        for (auto& shared : statics)
            if (shared->riders < kRidersPerStatic) return *shared;
        b2BodyDef def;
        def.type = b2_staticBody;
        statics.push_back(std::make_unique<SharedStatic>());
        statics.back()->body = b2world.CreateBody(&def);
        return *statics.back();
    }

    /// Takes the collider out of Box2D (Box2D ends its contacts); the slot stays registered.
    void DestroyFixture(ColliderSlot& s) {
        if (s.fixture) s.fixture->GetBody()->DestroyFixture(s.fixture);
        if (s.shared) --s.shared->riders;
        if (s.bodySlot) std::erase(s.bodySlot->colliders, &s);
        s.shared = nullptr;
        s.bodySlot = nullptr;
        s.fixture = nullptr;
    }

    /// Marks the delivered contacts of a slot as exited and lists the exits to send.
    void CollectExits(ColliderSlot& s, std::vector<Exit>& exits) {
        if (s.pairCount == 0) return;
        for (auto& [key, state] : pairs) {
            if (state.a != &s && state.b != &s) continue;
            if (!state.delivered) continue;
            state.delivered = false;
            --deliveredCount;
            exits.push_back({Ref<Collider2D>((state.a == &s ? state.b : state.a)->owner), Ref<Collider2D>(s.owner)});
        }
    }

    void PurgePairs(ColliderSlot& s) {
        if (s.pairCount == 0) return;
        for (auto it = pairs.begin(); it != pairs.end();) {
            auto next = std::next(it);
            if (it->second.a == &s || it->second.b == &s) {
                if (it->second.delivered) --deliveredCount;
                ErasePair(it);
            }
            it = next;
        }
    }

    void Flush() {
        if (!anyPending) return;
        anyPending = false;
        for (std::size_t i = 0; i < colliders.size(); ++i)
            if (colliders[i]->needsBuild) Build(*colliders[i]);
    }

    void MarkRebuild(ColliderSlot& s) {
        DestroyFixture(s);
        s.needsBuild = true;
        anyPending = true;
    }

    // --- synchronising ----------------------------------------------------------------------

    void Sync() {
        Flush();
        for (BodySlot* b : bodies) {
            Transform* t = b->transform;
            const unsigned long long v = t->version();
            if (v == b->version) continue;
            b->version = v;
            if (Placeable(t->position(), t->angle(), *b->owner))
                b->body->SetTransform(ToB2(t->position()), ToRadians(t->angle()));
        }
        // Only the colliders whose transforms changed, or whose shape did, in the order of the list.
        due.clear();
        for (Watch* watch : moved) {
            watch->queued = false;
            due.insert(due.end(), watch->slots.begin(), watch->slots.end());
        }
        moved.clear();
        std::sort(due.begin(), due.end(), [](const ColliderSlot* a, const ColliderSlot* b) { return a->index < b->index; });
        for (ColliderSlot* s : due) {
            if (!s->fixture) continue;
            Transform* t = s->transform;
            const unsigned long long v = t->version();
            if (v == s->version && !s->shapeDirty) continue;
            s->version = v;
            s->shapeDirty = false;
            if (s->shared && !Placeable(t->position(), t->angle(), *s->owner)) continue;
            const Collider2D::Shape shape = s->owner->shape();
            const bool reshaped = !(shape == s->shape);
            s->shape = shape;
            bool moved = false;
            if (s->shared) {
                const b2Vec2 position = ToB2(t->position());
                const float angle = ToRadians(t->angle());
                moved = position != s->position || angle != s->angle;
                s->position = position;
                s->angle = angle;
            }
            if (reshaped || moved) {
                WriteFixtureShape(*s, *s->fixture->GetShape());
                RefreshBody(*s->fixture->GetBody());
            }
        }
    }

    void Step(float dt) {
        Sync();
        for (BodySlot* b : bodies) {
            Rigidbody2D& rb = *b->owner;
            b2Body& body = *b->body;
            b->prePosition = body.GetPosition();
            b->preAngle = body.GetAngle();
            b->restoreVelocity = false;
            if (!rb.movePosition_ && !rb.moveRotation_) continue;
            if (!Placeable(rb.movePosition_.value_or(rb.transform()->position()), rb.moveRotation_.value_or(0), rb)) {
                rb.movePosition_.reset();
                rb.moveRotation_.reset();
                continue;
            }
            // A requested move places the body; its velocity does not add to it in this step.
            b->restoreVelocity = true;
            b->keptVelocity = body.GetLinearVelocity();
            b->keptAngularVelocity = body.GetAngularVelocity();
            const b2Vec2 position = rb.movePosition_ ? ToB2(*rb.movePosition_) : body.GetPosition();
            const float angle = rb.moveRotation_ ? ToRadians(*rb.moveRotation_) : body.GetAngle();
            if (rb.movePosition_) body.SetLinearVelocity(b2Vec2(0, 0));
            if (rb.moveRotation_) body.SetAngularVelocity(0);
            body.SetTransform(position, angle);
            rb.movePosition_.reset();
            rb.moveRotation_.reset();
        }

        b2world.Step(dt, 8, 3);

        for (BodySlot* b : bodies) {
            Rigidbody2D& rb = *b->owner;
            b2Body& body = *b->body;
            if (b->restoreVelocity) {
                body.SetLinearVelocity(b->keptVelocity);
                body.SetAngularVelocity(b->keptAngularVelocity);
            }
            const b2Vec2 v = body.GetLinearVelocity();
            rb.velocity_ = {v.x, v.y};
            rb.angularVelocity_ = body.GetAngularVelocity() * Mathf::Rad2Deg;
            // Only what moved is written back, so a resting transform keeps its exact values.
            Transform* t = b->transform;
            const b2Vec2 p = body.GetPosition();
            if (p != b->prePosition) t->SetPosition({p.x, p.y});
            if (body.GetAngle() != b->preAngle) t->SetAngle(body.GetAngle() * Mathf::Rad2Deg);
        }
        // Versions after every write-back: a parent's move also bumps its children's versions.
        for (BodySlot* b : bodies) {
            b->version = b->transform->version();
            for (ColliderSlot* s : b->colliders) {
                s->version = b->version;
                if (s->transform->version() != s->version) s->watch->Queue(); // a child's own change
            }
        }
    }

    // --- events ------------------------------------------------------------------------------

    /// Calls every enabled behaviour of the receiver's object, as long as both colliders live.
    template <class Call>
    static void Send(const Ref<Collider2D>& receiver, const Ref<Collider2D>& other, Call call) {
        if (!receiver || !other) return;
        GameObject* object = receiver->gameObject();
        if (!object->activeInHierarchy()) return;
        std::vector<Ref<Behaviour>> targets;
        for (Behaviour* b : object->GetComponents<Behaviour>()) targets.emplace_back(b);
        for (const Ref<Behaviour>& target : targets) {
            if (!other) return;
            if (Behaviour* b = target.get(); b && b->isActiveAndEnabled()) call(*b, other.get());
        }
    }
    static void SendEnter(const Ref<Collider2D>& receiver, const Ref<Collider2D>& other) {
        Send(receiver, other, [](Behaviour& b, Collider2D* o) { b.OnTriggerEnter2D(o); });
    }
    static void SendExit(const Ref<Collider2D>& receiver, const Ref<Collider2D>& other) {
        Send(receiver, other, [](Behaviour& b, Collider2D* o) { b.OnTriggerExit2D(o); });
    }

    bool Delivered(const PairKey& key) const {
        auto it = pairs.find(key);
        return it != pairs.end() && it->second.delivered;
    }

    /// Compares Box2D's contacts with what the behaviours were told and sends the differences.
    /// Callbacks may change anything, so no iterator or slot pointer is held across one.
    void Deliver() {
        std::vector<PairKey> batch;
        batch.swap(dirty);
        for (const PairKey& key : batch) {
            auto it = pairs.find(key);
            if (it == pairs.end()) continue;
            PairState& state = it->second;
            state.dirty = false;
            const bool touching = state.touching > 0;
            if (touching == state.delivered) {
                if (!touching) ErasePair(it);
                continue;
            }
            state.delivered = touching;
            deliveredCount += touching ? 1 : -1;
            const Ref<Collider2D> a(state.a->owner), b(state.b->owner);
            if (touching) {
                SendEnter(a, b);
                if (Delivered(key)) SendEnter(b, a); // unless the first side's call ended it
            } else {
                ErasePair(it);
                SendExit(a, b);
                SendExit(b, a);
            }
        }
        // Contacts that the callbacks changed (a collider disabled, a body rebuilt) are listed
        // again and settled after the next step; removals have sent their exits themselves.
    }

    /// The registered colliders on an object (including ones whose destruction is pending).
    static std::vector<ColliderSlot*> SlotsOn(const GameObject& object) {
        std::vector<ColliderSlot*> out;
        for (const auto& component : object.components())
            if (auto* c = ComponentType::Cast<Collider2D>(component.get()); c && c->slot_) out.push_back(c->slot_);
        return out;
    }

    // --- queries -----------------------------------------------------------------------------

    struct Gather final : b2QueryCallback {
        explicit Gather(std::vector<b2Fixture*> into) : found(std::move(into)) { found.clear(); }
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* fixture) override {
            found.push_back(fixture);
            return true;
        }
    };

    template <class Test>
    std::vector<Collider2D*> Query(const b2AABB& box, int layerMask, Test test, const ColliderFilter& keep = nullptr) {
        Sync();
        Gather gather(std::move(spareFound));
        b2world.QueryAABB(&gather, box);
        std::vector<Collider2D*> out;
        for (b2Fixture* fixture : gather.found) {
            const ColliderSlot& s = *SlotOf(fixture);
            const int layer = s.owner->gameObject()->layer;
            if (layer >= 0 && layer < 32 && !(static_cast<unsigned>(layerMask) & (1u << layer))) continue;
            if (keep && !keep(*s.owner)) continue;
            if (InOwnFrame(s, test)) out.push_back(s.owner);
        }
        spareFound = std::move(gather.found);
        std::sort(out.begin(), out.end(),
                  [](const Collider2D* x, const Collider2D* y) { return x->GetInstanceID() < y->GetInstanceID(); });
        return out;
    }

    std::vector<Collider2D*> QueryShape(const b2Shape& shape, const b2Transform& xf, int layerMask,
                                        const ColliderFilter& keep = nullptr) {
        b2AABB box;
        shape.ComputeAABB(&box, xf, 0);
        return Query(
            box, layerMask,
            [&](const b2Shape& other, const b2Transform& pose) { return b2TestOverlap(&shape, 0, &other, 0, xf, pose); },
            keep);
    }
};

// --- PhysicsSystem ------------------------------------------------------------------------------

PhysicsSystem::PhysicsSystem(World& world) : impl_(std::make_unique<Impl>(world)) {}

PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::FixedStep() {
    impl_->Step(impl_->world.time().fixedDeltaTime);
    impl_->Deliver();
}

void PhysicsSystem::SyncTransforms() { impl_->Sync(); }

std::vector<Collider2D*> PhysicsSystem::OverlapCircleAll(Vector2 point, float radius, int layerMask,
                                                         const ColliderFilter& keep) {
    b2CircleShape circle;
    circle.m_radius = std::max(radius, 0.0f);
    b2Transform xf(ToB2(point), b2Rot(0));
    return impl_->QueryShape(circle, xf, layerMask, keep);
}

std::vector<Collider2D*> PhysicsSystem::OverlapBoxAll(Vector2 point, Vector2 size, float angle, int layerMask) {
    b2PolygonShape box;
    box.SetAsBox(std::max(std::fabs(size.x) * 0.5f, kMinExtent), std::max(std::fabs(size.y) * 0.5f, kMinExtent));
    box.m_radius = 0;
    b2Transform xf(ToB2(point), b2Rot(ToRadians(angle)));
    return impl_->QueryShape(box, xf, layerMask);
}

std::vector<Collider2D*> PhysicsSystem::OverlapPointAll(Vector2 point, int layerMask) {
    b2AABB box;
    box.lowerBound = ToB2(point);
    box.upperBound = ToB2(point);
    const b2Vec2 p = ToB2(point);
    return impl_->Query(box, layerMask,
                        [&](const b2Shape& other, const b2Transform& pose) { return other.TestPoint(pose, p); });
}

bool PhysicsSystem::IsTouching(const Collider2D& a, const Collider2D& b) const {
    if (!a.slot_ || !b.slot_) return false;
    std::uint64_t x = a.slot_->serial, y = b.slot_->serial;
    if (x > y) std::swap(x, y);
    return impl_->Delivered({x, y});
}

int PhysicsSystem::bodyCount() const { return impl_->b2world.GetBodyCount(); }

int PhysicsSystem::contactCount() const { return impl_->b2world.GetContactCount(); }

int PhysicsSystem::touchingCount() const { return impl_->deliveredCount; }

void PhysicsSystem::AddCollider(Collider2D& collider) {
    if (collider.slot_) return;
    auto* s = new ColliderSlot;
    s->owner = &collider;
    s->transform = collider.transform();
    s->serial = impl_->nextSerial++;
    s->index = impl_->colliders.size();
    impl_->colliders.push_back(s);
    impl_->StartWatching(*s);
    impl_->anyPending = true;
    collider.slot_ = s;
    collider.system_ = this;
}

void PhysicsSystem::RemoveCollider(Collider2D& collider, bool sendExits) {
    ColliderSlot* s = collider.slot_;
    if (!s) return;
    Impl& m = *impl_;
    std::vector<Impl::Exit> exits;
    if (sendExits) m.CollectExits(*s, exits);
    m.DestroyFixture(*s);
    m.PurgePairs(*s);
    m.StopWatching(*s);
    ColliderSlot* last = m.colliders.back();
    m.colliders[s->index] = last;
    last->index = s->index;
    m.colliders.pop_back();
    delete s;
    collider.slot_ = nullptr;
    for (const Impl::Exit& exit : exits) Impl::SendExit(exit.receiver, exit.other);
}

void PhysicsSystem::ColliderShapeChanged(Collider2D& collider) {
    if (!collider.slot_) return;
    collider.slot_->shapeDirty = true;
    collider.slot_->watch->Queue();
}

void PhysicsSystem::AddBody(Rigidbody2D& rb) {
    if (rb.slot_) return;
    Impl& m = *impl_;
    Transform* t = rb.transform();
    if (!Placeable(t->position(), t->angle(), rb)) return;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = ToB2(t->position());
    def.angle = ToRadians(t->angle());
    def.linearVelocity = ToB2(rb.velocity_);
    def.angularVelocity = ToRadians(rb.angularVelocity_);
    def.allowSleep = false;
    def.gravityScale = 0;
    auto* b = new BodySlot;
    b->owner = &rb;
    b->transform = t;
    b->body = m.b2world.CreateBody(&def);
    b->version = t->version();
    b->index = m.bodies.size();
    m.bodies.push_back(b);
    rb.slot_ = b;
    rb.system_ = this;
    // Colliders of the object now ride on this body (static ones are rebuilt; contacts that
    // survive the rebuild send no events).
    for (ColliderSlot* s : Impl::SlotsOn(*rb.gameObject())) m.MarkRebuild(*s);
}

void PhysicsSystem::RemoveBody(Rigidbody2D& rb, bool sendExits) {
    BodySlot* b = rb.slot_;
    if (!b) return;
    Impl& m = *impl_;
    const b2Vec2 v = b->body->GetLinearVelocity();
    rb.velocity_ = {v.x, v.y};
    rb.angularVelocity_ = b->body->GetAngularVelocity() * Mathf::Rad2Deg;
    std::vector<Impl::Exit> exits;
    const std::vector<ColliderSlot*> riders = b->colliders;
    for (ColliderSlot* s : riders) {
        if (sendExits) m.CollectExits(*s, exits);
        m.MarkRebuild(*s); // waits for the body, or becomes static once the component is gone
    }
    m.b2world.DestroyBody(b->body);
    BodySlot* last = m.bodies.back();
    m.bodies[b->index] = last;
    last->index = b->index;
    m.bodies.pop_back();
    delete b;
    rb.slot_ = nullptr;
    for (const Impl::Exit& exit : exits) Impl::SendExit(exit.receiver, exit.other);
}

void PhysicsSystem::BodyDestroyed(Rigidbody2D& rb) {
    RemoveBody(rb, false);
    for (ColliderSlot* s : Impl::SlotsOn(*rb.gameObject()))
        if (!s->fixture) {
            s->needsBuild = true;
            impl_->anyPending = true;
        }
}

void PhysicsSystem::SetBodyVelocity(Rigidbody2D& rb) {
    if (!rb.slot_) return;
    rb.slot_->body->SetLinearVelocity(ToB2(rb.velocity_));
    rb.slot_->body->SetAngularVelocity(ToRadians(rb.angularVelocity_));
}

void PhysicsSystem::ApplyForce(Rigidbody2D& rb, Vector2 force) {
    if (rb.slot_) rb.slot_->body->ApplyForceToCenter(ToB2(force), true);
}

} // namespace qt
