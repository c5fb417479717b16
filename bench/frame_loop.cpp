// One frame of the world loop (World::Tick at 60 frames per second) with 1 000 objects running a
// trivial Update and 300 trigger bodies: dynamic circles moving among 300 static box triggers,
// turning back at the edges of the field. A 0.02 s physics step runs in five frames out of six.

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace qt;

/// The trivial per-frame behaviour.
class Ticker : public Behaviour {
public:
    long long frames = 0;
    void Update() override { ++frames; }
};

/// Keeps a body inside the field and counts the triggers it enters.
class Bouncer : public Behaviour {
public:
    static constexpr float kHalfWidth = 6.0f, kHalfHeight = 4.5f;
    static inline long long enters = 0;
    Rigidbody2D* body = nullptr;

    void FixedUpdate() override {
        Vector2 p = transform()->position(), v = body->velocity();
        if ((p.x > kHalfWidth && v.x > 0) || (p.x < -kHalfWidth && v.x < 0)) v.x = -v.x;
        if ((p.y > kHalfHeight && v.y > 0) || (p.y < -kHalfHeight && v.y < 0)) v.y = -v.y;
        if (v != body->velocity()) body->SetVelocity(v);
    }
    void OnTriggerEnter2D(Collider2D*) override { ++enters; }
};

void BuildScene(bool withPhysics) {
    for (int i = 0; i < 1000; ++i) GameObject::Create("Ticker" + std::to_string(i))->AddComponent<Ticker>();
    if (!withPhysics) return;
    // 20 x 15 static boxes, 0.3 units wide, every 0.6 units.
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 15; ++y) {
            GameObject* box = GameObject::Create("Box");
            box->transform()->SetPosition({-5.7f + 0.6f * x, -4.2f + 0.6f * y});
            box->AddComponent<BoxCollider2D>()->SetSize({0.3f, 0.3f});
        }
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-Bouncer::kHalfWidth, Bouncer::kHalfWidth);
    std::uniform_real_distribution<float> down(-Bouncer::kHalfHeight, Bouncer::kHalfHeight);
    std::uniform_real_distribution<float> speed(-2.0f, 2.0f);
    for (int i = 0; i < 300; ++i) {
        GameObject* ball = GameObject::Create("Ball");
        ball->transform()->SetPosition({across(random), down(random)});
        ball->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
        auto* body = ball->AddComponent<Rigidbody2D>();
        body->SetVelocity({speed(random), speed(random)});
        ball->AddComponent<Bouncer>()->body = body;
    }
}

void RunFrames(benchmark::State& state, bool withPhysics) {
    World world;
    BuildScene(withPhysics);
    for (int i = 0; i < 120; ++i) world.Tick(1.0 / 60); // settle: starts run, contacts exist
    const long long steps = world.time().fixedStepCount;
    const long long enters = Bouncer::enters;
    for (auto _ : state) world.Tick(1.0 / 60);
    const double frames = static_cast<double>(state.iterations());
    state.counters["steps/frame"] = static_cast<double>(world.time().fixedStepCount - steps) / frames;
    state.counters["enters/frame"] = static_cast<double>(Bouncer::enters - enters) / frames;
    if (PhysicsSystem* physics = world.FindSystem<PhysicsSystem>())
    {
        state.counters["touching"] = physics->touchingCount();
        state.counters["contacts"] = physics->contactCount();
    }
}

void BM_FrameLoop(benchmark::State& state) { RunFrames(state, true); }
void BM_FrameLoopWithoutPhysics(benchmark::State& state) { RunFrames(state, false); }

} // namespace

BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameLoopWithoutPhysics)->Unit(benchmark::kMicrosecond);
