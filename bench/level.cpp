// A whole level scene played headless with a 200-segment snake: simulated seconds of play per
// wall-clock second. The level is built from a map like the shipped ones (hedge frame, pickups,
// start and end point, HUD, camera, manager, pool), four screens wide so that the snake can run
// laps round a 78 x 27-cell rectangle without meeting its tail; it is steered by taps, as a player
// does. Each benchmark iteration simulates one second (60 frames, 50 physics steps).

#include "app/GamePrefabs.h"
#include "app/LevelScenes.h"
#include "core/Settings.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/audio/AudioDevice.h"
#include "level/LevelMap.h"
#include "play/GameManager.h"
#include "snake/MySnake.h"
#include "snake/SnakeSegment.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace qt;
using Json = nlohmann::json;

constexpr int kBodySegments = 200;
constexpr int kColumns = 88, kRows = 39; // four screens side by side
constexpr long long kFramesPerCell = 90;  // 1.5 s at 60 frames per second
constexpr long long kFirstTapFrame = 60;

/// The head starts at column 4, row 33 heading up; the first lap turns at (4, 5), then the laps
/// run round the rectangle from column 6 to 83 and row 5 to 31 (206 cells, six more than the snake).
constexpr int kFirstLap[] = {28, 79, 26, 77};
constexpr int kLap[] = {26, 77, 26, 77};

Json Object(int id, const char* type, int column, int row, Json properties = Json::array()) {
    return {{"id", id},       {"type", type},       {"x", column * 30}, {"y", row * 30},
            {"width", 30},    {"height", 30},       {"properties", properties}};
}

LevelMap BenchMap() {
    Json data = Json::array();
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) data.push_back(r == 2 || r == 36 || c == 1 || c == kColumns - 2 ? 1 : 0);
    Json objects = Json::array({
        Object(1, "StartPoint", 4, 34, Json::array({{{"name", "direction"}, {"type", "int"}, {"value", 2}}})),
        Object(2, "EndPoint", 44, 18, Json::array({{{"name", "direction"}, {"type", "int"}, {"value", 2}}})),
    });
    // Pickups inside the rectangle, off the snake's way: each is updated every frame all the same.
    int id = 3;
    for (int i = 0; i < 12; ++i) objects.push_back(Object(id++, i % 4 == 0 ? "Star" : "Food", 10 + 6 * i, 12 + (i % 3) * 6));
    Json map = {{"width", kColumns},
                {"height", kRows},
                {"tilewidth", 30},
                {"tileheight", 30},
                {"properties", Json::array({{{"name", "numMap"}, {"type", "int"}, {"value", 4}}})},
                {"tilesets", Json::array({{{"firstgid", 1}, {"tiles", Json::array({{{"id", 0}, {"type", "Wall"}}})}}})},
                {"layers", Json::array({{{"type", "tilelayer"}, {"name", "Walls"}, {"data", data}},
                                        {{"type", "objectgroup"}, {"name", "Objects"}, {"objects", objects}}})}};
    std::vector<std::string> errors;
    return *LevelMap::Parse("bench.tmj", map.dump(), errors);
}

/// The frames at which the steering taps fall: the start, then a turn at each corner.
bool IsTapFrame(long long frame) {
    if (frame == kFirstTapFrame) return true;
    long long at = kFirstTapFrame;
    for (int cells : kFirstLap)
        if ((at += cells * kFramesPerCell) == frame) return true;
    if (frame < at) return false;
    long long lap = 0;
    for (int cells : kLap) lap += cells * kFramesPerCell;
    long long inLap = (frame - at) % lap, corner = 0;
    for (int cells : kLap)
        if ((corner += cells * kFramesPerCell) % lap == inLap) return true;
    return false;
}

void LevelWithSnakeOf200(benchmark::State& state) {
    static const std::string dataDir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "qt-bench-level-XXXXXX").string();
        return std::string(mkdtemp(pattern.data()));
    }();
    Application::SetPersistentDataPath(dataDir);
    Debug::SetMinimumLevel(LogLevel::Warning);
    AudioDevice::SetSilent(true);

    World world;
    RegisterGamePrefabs();
    const LevelMap map = BenchMap();
    world.AddScene("Level1", [&](const Scene&) { LevelScenes::Build(1, map); });
    world.LoadSceneImmediate(0);
    const double frame = 1.0 / 60;
    world.Tick(frame);
    auto* snake = GameObject::Find(Settings::SnakeHead)->GetComponent<MySnake>();
    while (static_cast<int>(snake->childList.size()) < kBodySegments) snake->AddChild();

    long long frames = 1;
    for (auto _ : state) {
        for (int i = 0; i < 60; ++i, ++frames) {
            if (IsTapFrame(frames)) {
                world.input().PressTouch(0, {375, 667});
                world.input().ReleaseTouch(0, {375, 667});
            }
            world.Tick(frame);
        }
    }

    // A death shows in the count even after a later tap has restarted the life.
    if (GameManager* manager = GameManager::Instance(); !manager || manager->dieNum > 0) state.SkipWithError("the snake died");
    // The tail must still sit 0.3 behind the segment ahead of it: the chain held together.
    auto* tail = snake->lastChild->GetComponent<SnakeSegment>();
    const float gap = Vector2::Distance(tail->transform()->position(), tail->nextSegment->transform()->position());
    if (std::abs(gap - 0.3f) > 0.01f) state.SkipWithError("the chain came apart");
    state.counters["segments"] = static_cast<double>(snake->childList.size());
    state.counters["simulated_s_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(LevelWithSnakeOf200)->Unit(benchmark::kMillisecond);

} // namespace
