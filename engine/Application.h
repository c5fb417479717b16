#pragma once
// Process-level facts: where the player's data lives, the target frame rate, quitting.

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

    /// The frame rate the game asks for; the desktop backend paces frames with it.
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
