// Frame cost in a real window: the heaviest shipped level (the most renderers) plays its stored
// solution in the desktop window, frame after frame without pacing, and beside it a bare SDL2 loop
// draws the engine's final frame as as many textured quads as the engine issued in that frame.
//   EngineWindow/LevelN          the game: input, behaviours, physics, tweens, the frame passes
//   EngineWindowPieceByPiece/N   the same with the still layers off: every renderer drawn itself
//   BareSdlWindow/LevelN         clear, N quads of the final frame, present
// Counters, per frame: main_us (CPU time of the main thread), process_us (CPU time of the whole
// process, driver threads too), draw_us (main-thread CPU of drawing and presenting), draw_calls,
// layer_redraws (still layers drawn again into their caches); last_draw_calls is the final frame's;
// main_median_us and main_worst_ms tell the typical frame from the spikes (first uploads, caches made);
// the closing line gives the ratio of the means and of the medians.
// QT_BENCH_WINDOW_FRAMES=N stops the solution after N frames for a quick look; QT_BENCH_WINDOW_SHOTS=DIR
// writes the window's last frame of both engine runs there (still-layers.png, piece-by-piece.png);
// QT_BENCH_WINDOW_LEVEL=LevelN plays that level instead; QT_BENCH_WINDOW_TRACE=FILE writes the
// engine run's main-thread CPU of each frame there, in microseconds, one frame a line.
// Without a display it starts its own X server (Xvfb) and says so.
// On a shared machine the figures swing with where the scheduler puts the main thread: a run
// under `taskset -c 2-7` (any few cores) keeps it near its caches and swings far less. Compare
// builds in alternating runs, and the ratio within a run rather than runs with each other.

#include "app/GameScenes.h"
#include "app/LevelScenes.h"
#include "core/UserData.h"
#include "engine/Application.h"
#include "engine/World.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/ScriptedInput.h"
#include "engine/backend/SdlBackend.h"
#include "engine/render/DrawCalls.h"
#include "engine/render/RenderList.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/StillLayers.h"
#include "engine/render/Texture.h"
#include "tutorial/LevelLesson.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace qt;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kWidth = 750, kHeight = 1334;

double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

/// Per-frame sums of one run.
struct FrameCost {
    double mainCpu = 0, processCpu = 0, drawCpu = 0;
    long long drawCalls = 0, frames = 0, lastDrawCalls = 0, redraws = 0;
    /// Main-thread CPU of each frame, for the typical frame and the worst.
    std::vector<double> mainPerFrame;

    /// Measures one frame drawn by `frame`.
    template <class Frame> void Measure(Frame&& frame) {
        const double main0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID), process0 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const long long redraws0 = StillLayers::redraws();
        DrawCalls::Reset();
        frame();
        redraws += StillLayers::redraws() - redraws0;
        mainPerFrame.push_back(CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - main0);
        mainCpu += mainPerFrame.back();
        processCpu += CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process0;
        lastDrawCalls = DrawCalls::count();
        drawCalls += lastDrawCalls;
        ++frames;
    }
    /// Each frame's main-thread CPU, for finding the spikes.
    void WriteTrace(const std::string& path) const {
        std::FILE* file = std::fopen(path.c_str(), "w");
        if (!file) {
            std::fprintf(stderr, "Cannot write the frame trace to %s\n", path.c_str());
            return;
        }
        for (double seconds : mainPerFrame) std::fprintf(file, "%.1f\n", seconds * 1e6);
        std::fclose(file);
    }
    /// The typical frame's main-thread CPU, in seconds.
    double MedianMain() const {
        if (mainPerFrame.empty()) return 0;
        std::vector<double> sorted = mainPerFrame;
        std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
        return sorted[sorted.size() / 2];
    }
    void Report(benchmark::State& state) const {
        const double n = static_cast<double>(std::max(1LL, frames));
        state.counters["main_us"] = mainCpu / n * 1e6;
        if (!mainPerFrame.empty()) {
            state.counters["main_median_us"] = MedianMain() * 1e6;
            state.counters["main_worst_ms"] = *std::max_element(mainPerFrame.begin(), mainPerFrame.end()) * 1e3;
        }
        state.counters["process_us"] = processCpu / n * 1e6;
        state.counters["draw_calls"] = drawCalls / n;
        state.counters["last_draw_calls"] = static_cast<double>(lastDrawCalls);
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["draw_us"] = drawCpu / n * 1e6;
        state.counters["layer_redraws"] = redraws / n;
    }
};

/// The level played, its solution, and what the engine's run left for the bare loop.
struct Shared {
    std::string level;
    std::vector<ScriptedInput> solution;
    long long frames = 0;
    std::shared_ptr<Texture> finalFrame;
    long long finalDrawCalls = 0;
    int windowWidth = 0, windowHeight = 0;
    FrameCost engine, bare;
} shared;

/// The shipped level with the most renderers once built.
std::string HeaviestLevel() {
    World world;
    GameScenes::Register(world);
    std::string heaviest;
    std::size_t most = 0;
    for (int level : LevelScenes::ShippedLevels()) {
        const std::string name = "Level" + std::to_string(level);
        world.LoadSceneImmediate(world.SceneByName(name).buildIndex);
        const std::size_t count = world.System<RenderList>().Sorted().size();
        if (count > most) most = count, heaviest = name;
    }
    return heaviest;
}

std::string dataRoot;

void PlayInWindow(benchmark::State& state, bool stillLayers) {
    StillLayers::SetEnabled(stillLayers);
    for (auto _ : state) {
        // Each run from a fresh record, so that both play the same.
        UserData::Instance() = UserData();
        LevelLesson::CompleteAll(); // the stored taps know of no prompt: a lesson's prompt would stop the snake
        Application::SetPersistentDataPath(dataRoot + (stillLayers ? "/still-layers" : "/piece-by-piece"));
        World world;
        GameScenes::Register(world);
        HeadlessBackend taps(60); // feeds the solution on the virtual clock, frame by frame
        taps.SetScript(shared.solution);
        SdlBackendDef def;
        def.vsync = false;
        def.rememberPlace = false;
        SdlBackend window(def);
        if (!window.ok()) {
            state.SkipWithError("no window");
            return;
        }
        world.LoadSceneImmediate(world.SceneByName(shared.level).buildIndex);
        FrameCost cost;
        for (long long i = 0; i < shared.frames; ++i)
            cost.Measure([&] {
                window.PumpEvents(world);
                taps.PumpEvents(world);
                world.Tick(kFrame);
                const double draw0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
                window.Present(world);
                cost.drawCpu += CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - draw0;
            });
        cost.Report(state);
        if (const char* trace = std::getenv("QT_BENCH_WINDOW_TRACE"); trace && stillLayers) cost.WriteTrace(trace);
        if (const char* folder = std::getenv("QT_BENCH_WINDOW_SHOTS"))
            window.SaveScreenshot(std::string(folder) + (stillLayers ? "/still-layers.png" : "/piece-by-piece.png"));
        if (stillLayers) {
            shared.engine = cost;
            shared.finalDrawCalls = cost.lastDrawCalls;
            shared.finalFrame = world.System<ScreenCapture>().Capture();
            const WindowPlace place = window.WindowedPlace();
            shared.windowWidth = place.width, shared.windowHeight = place.height;
        }
    }
    StillLayers::SetEnabled(true);
}

void BM_EngineWindow(benchmark::State& state) { PlayInWindow(state, true); }
void BM_EngineWindowPieceByPiece(benchmark::State& state) { PlayInWindow(state, false); }

void BM_BareSdlWindow(benchmark::State& state) {
    if (!shared.finalFrame || shared.finalDrawCalls < 1) {
        state.SkipWithError("the engine's run did not finish");
        return;
    }
    for (auto _ : state) {
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, shared.windowWidth,
                                              shared.windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        SDL_RenderSetLogicalSize(renderer, kWidth, kHeight);
        SDL_Texture* picture = SDL_CreateTextureFromSurface(renderer, shared.finalFrame->image().surface());
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
        // The final frame cut into as many strips as the engine issued quads.
        const long long quads = shared.finalDrawCalls;
        FrameCost cost;
        for (long long i = 0; i < shared.frames; ++i)
            cost.Measure([&] {
                for (SDL_Event e; SDL_PollEvent(&e);) {
                }
                SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
                const double draw0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
                SDL_RenderClear(renderer);
                for (long long q = 0; q < quads; ++q) {
                    const int top = static_cast<int>(q * kHeight / quads), bottom = static_cast<int>((q + 1) * kHeight / quads);
                    const SDL_Rect strip{0, top, kWidth, std::max(1, bottom - top)};
                    SDL_RenderCopy(renderer, picture, &strip, &strip);
                    DrawCalls::Add();
                }
                SDL_RenderPresent(renderer);
                cost.drawCpu += CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - draw0;
            });
        cost.Report(state);
        shared.bare = cost;
        SDL_DestroyTexture(picture);
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

/// An X server of our own when there is no display; stopped at exit.
class OwnXServer {
public:
    OwnXServer() {
        if (std::getenv("DISPLAY") && *std::getenv("DISPLAY")) return;
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(pipeFds[0]);
            const std::string fd = std::to_string(pipeFds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1600x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeFds[1]);
        char number[32] = {};
        const ssize_t got = pid_ > 0 ? read(pipeFds[0], number, sizeof number - 1) : -1;
        close(pipeFds[0]);
        if (got <= 0) {
            std::fprintf(stderr, "No display, and Xvfb could not be started (install the xvfb package)\n");
            return;
        }
        const std::string display = ":" + std::string(number, number + std::strcspn(number, "\n"));
        setenv("DISPLAY", display.c_str(), 1);
        std::printf("No display: started Xvfb on %s for this run\n", display.c_str());
    }
    ~OwnXServer() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }

private:
    pid_t pid_ = -1;
};

} // namespace

int main(int argc, char** argv) {
    OwnXServer xServer;
    const std::filesystem::path data = std::filesystem::temp_directory_path() / ("bench_window." + std::to_string(getpid()));
    dataRoot = data.string();
    Application::SetPersistentDataPath(dataRoot);
    if (!SdlBackend::IsDisplayAvailable()) {
        std::fprintf(stderr, "No display to open a window on\n");
        return 1;
    }
    const char* level = std::getenv("QT_BENCH_WINDOW_LEVEL");
    shared.level = level && *level ? level : HeaviestLevel();
    std::string error;
    auto taps = LevelScenes::Solution(shared.level);
    auto script = taps ? ParseTapScript(*taps, error) : std::nullopt;
    if (!script || script->empty()) {
        std::fprintf(stderr, "%s has no usable solution %s\n", shared.level.c_str(), error.c_str());
        return 1;
    }
    shared.solution = *script;
    shared.frames = static_cast<long long>((script->back().time + 2.0) / kFrame); // and two seconds after the last tap
    if (const char* cap = std::getenv("QT_BENCH_WINDOW_FRAMES")) shared.frames = std::min(shared.frames, std::atoll(cap));

    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark(("EngineWindow/" + shared.level).c_str(), BM_EngineWindow)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("EngineWindowPieceByPiece/" + shared.level).c_str(), BM_EngineWindowPieceByPiece)
        ->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BareSdlWindow/" + shared.level).c_str(), BM_BareSdlWindow)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    if (shared.engine.frames && shared.bare.frames) {
        const double engine = shared.engine.mainCpu / shared.engine.frames * 1e6, bare = shared.bare.mainCpu / shared.bare.frames * 1e6;
        // The typical frames beside the means: the engine's mean carries its first frames, copies and redraws.
        const double engineMedian = shared.engine.MedianMain() * 1e6, bareMedian = shared.bare.MedianMain() * 1e6;
        std::printf("%s, %lld frames: main-thread CPU per frame %.0f us in the engine, %.0f us in the bare loop (%.2fx); "
                    "medians %.0f us vs %.0f us (%.2fx); process CPU %.0f us vs %.0f us; %lld quads in the final frame\n",
                    shared.level.c_str(), shared.engine.frames, engine, bare, engine / bare, engineMedian, bareMedian,
                    engineMedian / bareMedian, shared.engine.processCpu / shared.engine.frames * 1e6,
                    shared.bare.processCpu / shared.bare.frames * 1e6, shared.finalDrawCalls);
    }
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    return 0;
}
