// The game binary: in a window on the desktop backend, or headless for tests and tools.

#include "app/CommandLine.h"
#include "app/GameScenes.h"
#include "app/LevelCheck.h"
#include "app/LevelScenes.h"
#include "app/RunReport.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/FileSystem.h"
#include "engine/World.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/SdlBackend.h"
#include "tutorial/LevelLesson.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

using namespace qt;

namespace {

// Status 2 stands for unusable input, the same value main returns for a command line it cannot
// parse.
int Fail(const std::string& message) {
    Debug::LogError(message);
    return 2;
}

/// A run cut short by SIGINT or SIGTERM exits as the shell reports a death by that signal.
int StoppedBy(int signal) {
    // SIGINT is signal 2 and gives 130; SIGTERM is 15 and gives 143.
    Debug::LogWarning("Stopped by signal " + std::to_string(signal));
    return 128 + signal;
}

/// Resolves --scene to a build index (a name or a number); -1 when unknown.
int SceneIndex(const World& world, const std::string& scene) {
    if (scene.empty()) return 0;
    // Names go first, so a scene called "3" would win over the scene with build index 3.
    if (Scene byName = world.SceneByName(scene); byName.IsValid()) return byName.buildIndex;
    char* end = nullptr;
    long index = std::strtol(scene.c_str(), &end, 10);
    // The whole text has to be a number: "12a" stops at the "a" and is refused, as is an index
    // that no scene has.
    if (end && *end == '\0' && world.SceneByIndex(static_cast<int>(index)).IsValid()) return static_cast<int>(index);
    return -1;
}

// The tap script is read and parsed before the scene loads, so a bad one ends the run with 2
// before any frame. Otherwise the result is 0, or 1 when the screenshot cannot be saved; a stop
// signal overrides both.
int RunHeadless(World& world, const CommandLine& line, int sceneIndex) {
    HeadlessBackend backend(line.fps);
    std::optional<std::string> taps;
    std::string source = line.tapsFile;
    // A requested solution takes precedence over a tap file given along with it.
    if (line.solution) {
        source = world.SceneByIndex(sceneIndex).name + "'s solution";
        taps = LevelScenes::Solution(world.SceneByIndex(sceneIndex).name);
        if (!taps) return 2;
    } else if (!line.tapsFile.empty()) {
        std::string why;
        taps = FileSystem::ReadAll(line.tapsFile, MaxScriptBytes, &why);
        if (!taps) return Fail("Cannot read tap script " + line.tapsFile + ": " + why);
    }
    if (taps) {
        std::string error;
        auto script = ParseTapScript(*taps, error);
        if (!script) return Fail("Tap script " + source + ": " + error);
        backend.SetScript(std::move(*script));
    }
    // An explicit frame count wins over a duration. Otherwise 2.5 seconds at 60 frames per second
    // makes 150 frames, and rounding keeps a product just under a whole number from losing one.
    long long frames = line.frames ? *line.frames
                                   : static_cast<long long>(std::llround(line.seconds.value_or(10.0) * line.fps));
    // Installed before the load, so a signal that arrives during it stops the loop before its
    // first frame.
    Application::QuitOnStopSignals();
    world.LoadSceneImmediate(sceneIndex);
    for (long long i = 0; i < frames && !Application::IsQuitRequested(); ++i) {
        // Input is pumped before the tick, so a tap takes effect in the same frame.
        backend.PumpEvents(world);
        world.Tick(backend.NextFrameDelta());
        backend.Present(world);
    }
    int status = 0;
    if (!line.screenshot.empty()) {
        backend.Draw(world);
        if (!backend.SaveScreenshot(line.screenshot)) status = 1;
    }
    // Sent before the report is printed, so the report shows the world after its quit handlers
    // have run.
    world.SendApplicationQuit();
    std::printf("%s\n", RunReport::Json(world).c_str());
    if (int signal = Application::stopSignal()) return StoppedBy(signal);
    return status;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    auto line = CommandLine::Parse(argc, argv, error);
    if (!line) {
        std::fprintf(stderr, "quarterturn: %s\n%s", error.c_str(), CommandLine::Usage());
        return 2;
    }
    if (line->help) {
        std::printf("%s", CommandLine::Usage());
        return 0;
    }
    // Set before the world and its scenes exist, so whatever they read or save uses the given
    // folder.
    if (!line->dataDir.empty()) Application::SetPersistentDataPath(line->dataDir);
    if (!line->checkLevel.empty()) {
        Application::QuitOnStopSignals();
        const int verdict = LevelCheck::Run(line->checkLevel);
        return Application::stopSignal() ? StoppedBy(Application::stopSignal()) : verdict;
    }

    World world;
    GameScenes::Register(world);
    int sceneIndex = SceneIndex(world, line->scene);
    if (sceneIndex < 0) return Fail("Unknown scene '" + line->scene + "'");
    if (line->solution || line->lessonsDone) LevelLesson::CompleteAll(); // scripted taps know of no prompt

    if (!line->headless) {
        // A missing display and a window that fails to open both fall through to the headless run.
        if (SdlBackend::IsDisplayAvailable()) {
            SdlBackend window;
            if (window.ok()) {
                world.LoadSceneImmediate(sceneIndex);
                return window.Run(world);
            }
        }
        Debug::LogWarning("No display: running headless");
    }
    return RunHeadless(world, *line, sceneIndex);
}
