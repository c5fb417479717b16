// The game's own frame without drawing: World::Tick (behaviours, routines, physics steps, tweens,
// animators, audio, the UI's layout and events) while a shipped level plays its stored solution
// on the headless backend, from the level's start until the solution has finished the level.
//   BM_Tick/LevelN  tick_us: CPU time of the main thread in World::Tick per frame; frames played;
//                   completed (1 when the solution finished the level, so a faster frame still plays
//                   the same game; a run that does not finish stops 30 s after the last tap)
//   BM_TickCold/LevelN  the same with the caches swept before each tick (outside tick_us): in a real
//                   window the GL driver's threads, the present and the X server evict the game's data
//                   between frames, so there a tick pays for each cache line it touches. The sweep
//                   fills a buffer larger than the last-level cache, 48 MB unless QT_BENCH_TICK_SWEEP_MB
//                   says otherwise (a few MB suit a simulated cache under valgrind). The time column
//                   includes the sweeps; tick_us does not.
#include "app/GameScenes.h"
#include "app/LevelScenes.h"
#include "core/Common.h"
#include "core/UserData.h"
#include "engine/Application.h"
#include "engine/World.h"
#include "engine/backend/HeadlessBackend.h"
#include "tutorial/LevelLesson.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace qt;

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

/// A fresh data folder whose kit settings offer no ads, so no splash or interstitial interrupts the play.
std::string FreshDataFolder(const std::string& level) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bench_tick." + std::to_string(getpid()) + "." + level);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "korvat");
    std::ofstream(folder / "korvat" / "settings.json")
        << R"({"ads":{"splash":{"available":false},"interstitial":{"available":false},)"
           R"("video":{"available":false},"banner":{"available":false}}})";
    return folder.string();
}

std::size_t SweepBytes() {
    const char* mb = std::getenv("QT_BENCH_TICK_SWEEP_MB");
    return static_cast<std::size_t>(mb && std::atof(mb) > 0 ? std::atof(mb) : 48.0) << 20;
}

/// One write per cache line is enough to evict, and keeps the sweep quick under valgrind.
void Sweep(std::vector<unsigned char>& buffer, long long frame) {
    for (std::size_t i = 0; i < buffer.size(); i += 64) buffer[i] = static_cast<unsigned char>(frame);
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
}

void BM_Tick(benchmark::State& state, const std::string& level, bool cold) {
    std::string error;
    const auto taps = LevelScenes::Solution(level);
    const auto script = taps ? ParseTapScript(*taps, error) : std::nullopt;
    if (!script || script->empty()) {
        state.SkipWithError((level + " has no usable solution " + error).c_str());
        return;
    }
    const double kFrame = 1.0 / 60;
    const long long maxFrames = static_cast<long long>((script->back().time + 30.0) / kFrame);
    double tickCpu = 0;
    long long ticks = 0, frames = 0;
    bool completed = true;
    std::vector<unsigned char> sweep(cold ? SweepBytes() : 0);
    for (auto _ : state) {
        state.PauseTiming();
        const std::string data = FreshDataFolder(level);
        Application::SetPersistentDataPath(data);
        UserData::Instance() = UserData();
        LevelLesson::CompleteAll(); // the stored taps know of no prompt
        {
            World world;
            GameScenes::Register(world);
            HeadlessBackend backend(60);
            backend.SetScript(*script);
            world.LoadSceneImmediate(world.SceneByName(level).buildIndex);
            state.ResumeTiming();
            const Common* common = nullptr;
            for (frames = 0; frames < maxFrames && !(common && common->isMapCompleted); ++frames) {
                backend.PumpEvents(world);
                if (cold) Sweep(sweep, frames);
                const double start = ThreadCpuSeconds();
                world.Tick(backend.NextFrameDelta());
                tickCpu += ThreadCpuSeconds() - start;
                backend.Present(world);
                common = Common::ShareInstance();
            }
            ticks += frames;
            state.PauseTiming();
            completed = completed && common && common->isMapCompleted;
            world.SendApplicationQuit();
        }
        std::filesystem::remove_all(data);
        state.ResumeTiming();
    }
    state.counters["tick_us"] = ticks ? tickCpu / static_cast<double>(ticks) * 1e6 : 0;
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["completed"] = completed ? 1 : 0;
}

} // namespace

BENCHMARK_CAPTURE(BM_Tick, Level1, std::string("Level1"), false)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Tick, Level53, std::string("Level53"), false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Tick, Level65, std::string("Level65"), false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Tick, Cold/Level65, std::string("Level65"), true)->Iterations(1)->Unit(benchmark::kMillisecond);
