// A level of 40 monsters (ten of each kind, all patrolling) and 200 obstacles (a wall round the
// screen, rocks and mountains), with the snake crawling round a free corner, run headless:
// simulated seconds of play per wall-clock second. Each benchmark iteration simulates one second
// (60 frames, 50 physics steps). Run at the normal and at the slow booster's "Monster" clock scale.

#include "app/GameScenes.h"
#include "app/prefabs/MonsterPrefabs.h"
#include "app/prefabs/ObstaclePrefabs.h"
#include "app/prefabs/SnakePrefabs.h"
#include "core/Common.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/World.h"
#include "engine/audio/AudioDevice.h"
#include "engine/timescale/Timekeeper.h"
#include "level/LevelProperties.h"
#include "snake/MySnake.h"
#include "snake/ObjectPool.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace qt;

constexpr double kFrame = 1.0 / 60.0;
constexpr float kCell = 0.3f;
// The screen in cells: 22 across, 38 down, centred on the origin.
constexpr int kColumns = 22, kRows = 38;

Vector2 Cell(int column, int row) {
    return {(column - kColumns / 2 + 0.5f) * kCell, (kRows / 2 - row - 0.5f) * kCell};
}

/// An object from its template with its map properties, as the level loader makes it; counted.
void Place(int& count, const std::string& prefab, Vector2 position,
           const nlohmann::json& properties = nlohmann::json::object()) {
    GameObject* go = Prefabs::Instantiate(prefab, position, 0);
    LevelProperties read(prefab, properties);
    for (LevelPropertyReceiver* receiver : go->GetComponentsInChildren<LevelPropertyReceiver>(true))
        receiver->ApplyLevelProperties(read);
    ++count;
}

/// 200 obstacles: the 116 walls round the screen and 84 rocks and mountains on the right half.
int BuildObstacles() {
    int count = 0;
    for (int c = 0; c < kColumns; ++c)
        for (int r : {0, kRows - 1}) Place(count, "Wall", Cell(c, r));
    for (int r = 1; r < kRows - 1; ++r)
        for (int c : {0, kColumns - 1}) Place(count, "Wall", Cell(c, r));
    for (int r = 10; r <= 32; r += 2)
        for (int c = 13; c <= 19; ++c) Place(count, c % 3 == 0 ? "Mountain" : "Rock", Cell(c, r));
    return count;
}

/// 40 monsters on the left half, in ten lanes of one of each kind, all with something to do.
int BuildMonsters() {
    int count = 0;
    for (int row = 3; row <= 30; row += 3) {
        Place(count, "Monster", Cell(1, row), {{"direction", 1}, {"patrolRange", 1.2}, {"timeToMove", 1.5}});
        Place(count, "MonsterCircle", Cell(7, row), {{"direction", 0}, {"radius", 0.3}});
        Place(count, "MonsterFish", Cell(8, row),
              {{"listPath", "0,1;1,1;1,0"}, {"timeRestPerPath", 0.5}, {"timeToMove", 1}});
        Place(count, "MonsterPath", Cell(11, row),
              {{"listPath", "-1,0;-1,1"}, {"timeRestPerPath", 0.2}, {"timeToMove", 1}});
    }
    return count;
}

void LevelOf40Monsters(benchmark::State& state) {
    static const std::string dataDir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "qt-bench-monsters-XXXXXX").string();
        return std::string(mkdtemp(pattern.data()));
    }();
    Application::SetPersistentDataPath(dataDir);
    Debug::SetMinimumLevel(LogLevel::Warning);
    AudioDevice::SetSilent(true);

    World world;
    RegisterSnakePrefabs();
    RegisterObstaclePrefabs();
    RegisterMonsterPrefabs();
    GameScenes::EnsureClockKeeper();
    Timekeeper::instance()->Clock("Monster")->SetLocalTimeScale(static_cast<float>(state.range(0)) / 10);
    auto* common = GameObject::Create("Common")->AddComponent<Common>();
    auto* pool = GameObject::Create("Pool")->AddComponent<ObjectPool>();
    pool->objectTemplates = {"SnakeSegment"};
    const int obstacles = BuildObstacles();
    const int monsters = BuildMonsters();
    // The snake crawls round a small square in the free top right corner, a right turn every 3 s.
    Prefabs::Instantiate("SnakeHolder", Cell(15, 4), 0);
    auto* snake = GameObject::Find("SnakeHead")->GetComponent<MySnake>();
    world.Tick(kFrame);
    common->isGameStart = common->isSnakeGoOut = true;

    double simulated = 0, nextTurn = 3;
    for (auto _ : state) {
        for (int frame = 0; frame < 60; ++frame) {
            if (simulated >= nextTurn) {
                snake->TurnRight();
                nextTurn += 3;
            }
            world.Tick(kFrame);
            simulated += kFrame;
        }
    }

    if (common->isCantMove) state.SkipWithError("the snake died: the level did not play on");
    state.counters["monsters"] = monsters;
    state.counters["obstacles"] = obstacles;
    state.counters["simulated_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(LevelOf40Monsters)->Arg(10)->Arg(3)->ArgName("monsterClockx10")->Unit(benchmark::kMillisecond);

} // namespace
