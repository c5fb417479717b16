#pragma once
// Process-level facts: where the player's data and the game live, the platform, the version, the
// target frame rate, quitting.

#include <string>

namespace qt {

/// Application-wide settings and folders.
class Application {
public:
    /// The persistent data folder, created on first use. QUARTERTURN_DATA_DIR overrides the
    /// platform's per-user folder; SetPersistentDataPath (the --data-dir flag) overrides both.
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(const std::string& path);

    /// Read-only game content (levels, art, sounds).
    static std::string streamingAssetsPath();
    /// The folder the game runs from (the program's own folder), without a trailing slash.
    static const std::string& dataPath();
    /// The platform's name: "Linux", "Windows", "Mac OS X", "Android", "iOS" …
    static std::string platform();
    /// The game's version, e.g. "1.0.0".
    static std::string version();

    /// The frame rate the game asks for; the desktop backend paces frames with it. At 0 or below
    /// frames follow the display's refresh (vsync).
    static int targetFrameRate;

    /// Asks the frame loop to stop at the end of this frame.
    static void Quit();
    static bool IsQuitRequested();
    static void ClearQuitRequest();

    /// From now on SIGINT and SIGTERM ask the frame loop to stop (a second one kills at once);
    /// SDL is told to leave them alone, as it would turn them into window events.
    static void QuitOnStopSignals();
    /// The stop signal that asked to quit, or 0.
    static int stopSignal();
};

} // namespace qt
