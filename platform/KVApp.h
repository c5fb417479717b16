#pragma once
// The application side of the bridge to the native kit: start-up, lifecycle, the main thread, and
// the kit's browser, rating and share dialogs.

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace qt {

class KVApp {
public:
    /// `initialize` has run.
    static bool initialized;
    /// The thread that ran `initialize`; no thread before.
    static std::atomic<std::thread::id> mainThreadId;
    /// Optional game hooks for pause and resume; none is installed in this game.
    static std::function<void()> pauseFunc, resumeFunc;
    /// `destroy` has run.
    static bool _destroied;

    /// Starts the kit; only the first call acts. Main thread.
    static void initialize(int serviceId, int serviceVersion, int channelId, const std::string& props);
    static void onStageEnter();
    static int getAppVersion();
    /// The kit covers the game with its own screen: time and audio stop. Any thread; off the main
    /// thread it takes effect at the next frame.
    static void pause();
    /// The kit gives the screen back: time and audio run again. Any thread, as `pause`.
    static void resume();
    /// Stops the kit, once.
    static void destroy();
    /// Ends the application: through the kit on Android, through the platform elsewhere.
    static void exit();
    static void openWebBrowser(const std::string& url, int mode);
    static void evaluateApp(bool intro);
    static void shareApp(const std::string& title, const std::string& content);
    static bool isInMainThread();
    /// Runs `action` at once on the main thread, else queues it for the main thread's next frame.
    static void runInMainThread(std::function<void()> action);

private:
    static void _pause();
    static void _resume();
    /// The game's time and audio stop (true) or run again, or the installed hook does it.
    static void Hold(bool paused);
};

} // namespace qt
