// quarterturn-soak: plays every shipped level in turn with random taps, in one headless world, for
// a wall-clock while, and samples the process's resident memory each minute.
//
//   quarterturn-soak [--minutes M] [--visit-seconds S] [--seed N]
//
// Prints one line per sample ("minute 3 rss_kb 81234 visits 512") and at the end the least-squares
// slope of the samples after the first (the warm-up), in KB per minute. SIGINT/SIGTERM end the run
// early with the figures so far. Player data goes to a throwaway folder.

#include "app/GameScenes.h"
#include "app/LevelScenes.h"
#include "core/Settings.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/World.h"
#include "engine/backend/HeadlessBackend.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

using namespace qt;

namespace {

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            return value;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

/// Least-squares slope of y over x.
double Slope(const std::vector<double>& x, const std::vector<double>& y) {
    const double n = static_cast<double>(x.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sx += x[i];
        sy += y[i];
        sxx += x[i] * x[i];
        sxy += x[i] * y[i];
    }
    const double d = n * sxx - sx * sx;
    return d == 0 ? 0 : (n * sxy - sx * sy) / d;
}

/// Taps at random moments and places over one visit, now and then a held press or the back key.
std::vector<ScriptedInput> RandomTaps(std::mt19937& random, double seconds) {
    std::uniform_real_distribution<double> gap(0.05, 1.5), x(0, 750), y(0, 1334), chance(0, 1);
    std::vector<ScriptedInput> taps;
    for (double t = gap(random); t < seconds; t += gap(random)) {
        ScriptedInput tap;
        tap.time = t;
        tap.position = {static_cast<float>(x(random)), static_cast<float>(y(random))};
        const double roll = chance(random);
        if (roll < 0.02) {
            tap.kind = ScriptedInput::Kind::Key;
            tap.key = KeyCode::Escape;
        } else if (roll < 0.1) {
            tap.kind = ScriptedInput::Kind::Down;
            taps.push_back(tap);
            tap.kind = ScriptedInput::Kind::Up;
            tap.time = t += gap(random);
        }
        taps.push_back(tap);
    }
    return taps;
}

bool Number(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end != text && *end == '\0' && out > 0 && out < 1e6;
}

} // namespace

int main(int argc, char** argv) {
    double minutes = 60, visitSeconds = 40, seed = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        double* target = flag == "--minutes" ? &minutes : flag == "--visit-seconds" ? &visitSeconds
                       : flag == "--seed"    ? &seed    : nullptr;
        if (!target || i + 1 >= argc || !Number(argv[++i], *target)) {
            std::fprintf(stderr, "usage: quarterturn-soak [--minutes M] [--visit-seconds S] [--seed N]\n");
            return 2;
        }
    }
    Debug::SetMinimumLevel(LogLevel::Error);
    Application::QuitOnStopSignals();
    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       ("quarterturn-soak-" + std::to_string(static_cast<long>(seed)));
    Application::SetPersistentDataPath(data.string());

    World world;
    GameScenes::Register(world);
    std::vector<int> scenes;
    for (int level : LevelScenes::ShippedLevels())
        scenes.push_back(world.SceneByName(Settings::LevelScene + std::to_string(level)).buildIndex);
    if (scenes.empty()) {
        std::fprintf(stderr, "quarterturn-soak: no shipped level found\n");
        return 1;
    }

    std::mt19937 random(static_cast<unsigned>(seed));
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    auto elapsedMinutes = [&] { return std::chrono::duration<double>(Clock::now() - start).count() / 60; };
    std::vector<double> sampleMinutes, sampleKb;
    auto sample = [&](double at, long visits) {
        const long kb = ResidentKb();
        sampleMinutes.push_back(at);
        sampleKb.push_back(static_cast<double>(kb));
        std::printf("minute %.0f rss_kb %ld visits %ld\n", at, kb, visits);
        std::fflush(stdout);
    };

    long visits = 0;
    double nextSample = 0;
    while (elapsedMinutes() < minutes && !Application::IsQuitRequested()) {
        for (int scene : scenes) {
            HeadlessBackend backend;
            backend.SetScript(RandomTaps(random, visitSeconds));
            world.LoadSceneImmediate(scene);
            while (backend.virtualTime() < visitSeconds && !Application::IsQuitRequested()) {
                backend.PumpEvents(world);
                world.Tick(backend.NextFrameDelta());
                backend.Present(world);
            }
            ++visits;
            if (elapsedMinutes() >= nextSample) {
                sample(elapsedMinutes(), visits);
                ++nextSample;
            }
            if (elapsedMinutes() >= minutes || Application::IsQuitRequested()) break;
        }
    }
    world.SendApplicationQuit();
    sample(elapsedMinutes(), visits);

    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    // The first minute holds loading the art and sounds; the slope is taken over the rest.
    const std::size_t skip = sampleMinutes.size() > 3 ? 1 : 0;
    const double slope = Slope({sampleMinutes.begin() + skip, sampleMinutes.end()}, {sampleKb.begin() + skip, sampleKb.end()});
    std::printf("visits %ld levels %zu samples %zu first_kb %.0f last_kb %.0f slope_kb_per_minute %.2f\n", visits,
                scenes.size(), sampleMinutes.size(), sampleKb.front(), sampleKb.back(), slope);
    return Application::stopSignal() ? 128 + Application::stopSignal() : 0;
}
