/*
 * Resolves the game's folders and holds the process-wide quit state. Both environment overrides
 * win over their defaults, and the data folder lives in one static string that the getter fills
 * lazily and the setter replaces. Quit and the signal handler raise the same flag, which the frame
 * loop polls; the signal's number is kept apart from it, so clearing the request does not clear
 * the number.
 */
#include "engine/Application.h"

#include "engine/Debug.h"

#include <SDL.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifndef QT_ASSET_DIR
#define QT_ASSET_DIR "assets"
#endif
#ifndef QT_APP_VERSION
#define QT_APP_VERSION "0.0.0"
#endif

namespace qt {

int Application::targetFrameRate = 60;

namespace {
std::string& DataPath() {
    static std::string path;
    return path;
}
// Set from signal handlers, hence lock-free atomics.
std::atomic<bool> quitRequested{false};
std::atomic<int> stopSignalNumber{0};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

// The number is stored before the flag, so a loop that sees the flag raised by a signal can
// already read which signal it was.
void OnStopSignal(int signal) {
    stopSignalNumber = signal;
    quitRequested = true;
    std::signal(signal, SIG_DFL); // a second Ctrl-C is not ignored by a stuck frame
}

std::string DefaultDataPath() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("QUARTERTURN_DATA_DIR"); env && *env) return env;
    if (char* pref = SDL_GetPrefPath("Quarterturn", "Quarterturn")) {
        std::string path = pref;
        // SDL allocated this string, so it is copied first and then released with SDL's own
        // allocator.
        SDL_free(pref);
        return path;
    }
    return ".";
}
} // namespace

const std::string& Application::persistentDataPath() {
    std::string& path = DataPath();
    // Empty means not resolved yet, so a path given earlier through SetPersistentDataPath is kept.
    // The returned reference is to the shared string and changes with a later set.
    if (path.empty()) {
        path = DefaultDataPath();
        std::error_code error;
        // The error_code overload reports failure instead of throwing; the path is still returned
        // when the folder could not be made.
        std::filesystem::create_directories(path, error);
        if (error) Debug::LogError("Cannot create data folder " + path + ": " + error.message());
    }
    return path;
}

void Application::SetPersistentDataPath(const std::string& path) {
    DataPath() = path;
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) Debug::LogError("Cannot create data folder " + path + ": " + error.message());
}

std::string Application::streamingAssetsPath() {
    if (const char* env = std::getenv("QUARTERTURN_ASSET_DIR"); env && *env) return env;
    return QT_ASSET_DIR;
}

const std::string& Application::dataPath() {
    static const std::string path = [] {
        // Stays "." when SDL cannot tell. "/opt/game/" becomes "/opt/game", while a lone "/" is
        // kept because stripping stops at one character.
        std::string base = ".";
        if (char* found = SDL_GetBasePath()) {
            base = found;
            SDL_free(found);
        }
        while (base.size() > 1 && (base.back() == '/' || base.back() == '\\')) base.pop_back();
        return base;
    }();
    return path;
}

std::string Application::platform() { return SDL_GetPlatform(); }

std::string Application::version() { return QT_APP_VERSION; }

void Application::Quit() { quitRequested = true; }
bool Application::IsQuitRequested() { return quitRequested; }
void Application::ClearQuitRequest() { quitRequested = false; }

void Application::QuitOnStopSignals() {
    // SDL reads this hint when its event subsystem starts, so this must run before SDL is
    // initialised.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
}

int Application::stopSignal() { return stopSignalNumber; }

} // namespace qt

