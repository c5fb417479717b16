// A 200-segment snake (the head and 200 body segments from the pool) moving and turning headless:
// simulated seconds of play per wall-clock second. The head zigzags right and left every 2 s, so
// turns are always in flight along the chain; each benchmark iteration simulates one second
// (60 frames, 50 physics steps). Run at the normal and at the sprint time scale.

#include "app/GameScenes.h"
#include "app/prefabs/SnakePrefabs.h"
#include "core/Common.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/World.h"
#include "engine/timescale/Timekeeper.h"
#include "snake/MySnake.h"
#include "snake/ObjectPool.h"
#include "snake/SnakeSegment.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace qt;

constexpr int kBodySegments = 200;
constexpr double kFrame = 1.0 / 60.0;

void SnakeOf200(benchmark::State& state) {
    static const std::string dataDir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "qt-bench-snake-XXXXXX").string();
        return std::string(mkdtemp(pattern.data()));
    }();
    Application::SetPersistentDataPath(dataDir);
    Debug::SetMinimumLevel(LogLevel::Warning);

    World world;
    RegisterSnakePrefabs();
    GameScenes::EnsureClockKeeper();
    Timekeeper::instance()->Clock("Snake")->SetLocalTimeScale(static_cast<float>(state.range(0)));
    auto* common = GameObject::Create("Common")->AddComponent<Common>();
    auto* pool = GameObject::Create("Pool")->AddComponent<ObjectPool>();
    pool->objectTemplates = {"SnakeSegment"};
    pool->amountToBuffer = {kBodySegments};
    Prefabs::Instantiate("SnakeHolder");
    auto* snake = GameObject::Find("SnakeHead")->GetComponent<MySnake>();
    world.Tick(kFrame);
    while (static_cast<int>(snake->childList.size()) < kBodySegments) snake->AddChild();
    common->isGameStart = true;

    double simulated = 0, nextTurn = 0;
    bool right = true;
    for (auto _ : state) {
        for (int frame = 0; frame < 60; ++frame) {
            if (simulated >= nextTurn) {
                right ? snake->TurnRight() : snake->TurnLeft();
                right = !right;
                nextTurn += 2;
            }
            world.Tick(kFrame);
            simulated += kFrame;
        }
    }

    // The tail must still sit 0.3 behind the segment ahead of it: the chain held together.
    auto* tail = snake->lastChild->GetComponent<SnakeSegment>();
    const float gap = Vector2::Distance(tail->transform()->position(), tail->nextSegment->transform()->position());
    if (std::abs(gap - 0.3f) > 0.01f) state.SkipWithError("the chain came apart");
    state.counters["segments"] = static_cast<double>(snake->childList.size());
    state.counters["simulated_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(SnakeOf200)->Arg(1)->Arg(2)->ArgName("snakeClock")->Unit(benchmark::kMillisecond);

} // namespace
