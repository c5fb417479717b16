/*
 * Starts the native kit, routes its lifecycle callbacks and offers the main-thread hand-over that
 * other bridge classes use for their own callbacks. initialize has to come first, since it records
 * which thread is the main one. Pause and resume requests then pass through runInMainThread to
 * Hold, which calls a hook or sets time and audio itself.
 */
#include "platform/KVApp.h"

#include "engine/Application.h"
#include "engine/Time.h"
#include "engine/audio/AudioListener.h"
#include "korvat/korvat.h"
#include "platform/InPromotion.h"
#include "platform/KVAppInfo.h"
#include "platform/KVAssetBundleManager.h"
#include "platform/KVGlobal.h"
#include "platform/KVLog.h"
#include "platform/KVLoom.h"


namespace qt {

bool KVApp::initialized = false;
// Atomic because threads other than the one that writes it compare themselves with it.
std::atomic<std::thread::id> KVApp::mainThreadId{};
std::function<void()> KVApp::pauseFunc;
std::function<void()> KVApp::resumeFunc;
bool KVApp::_destroied = false;

namespace {
const char* TrueOrFalse(bool value) { return value ? "True" : "False"; }

// The kit's callbacks are plain C functions.
void PauseCallback() { KVApp::pause(); }
void ResumeCallback() { KVApp::resume(); }
} // namespace

void KVApp::initialize(int serviceId, int serviceVersion, int channelId, const std::string& props) {
    if (initialized) return;
    // Set before the work below, so a nested call returns at once.
    initialized = true;
    // Recorded before any callback is registered, so a callback can already tell whether it is on
    // the main thread.
    mainThreadId = std::this_thread::get_id();
    // The desktop kit learns its folder first; a phone kit knows its own sandbox.
    KVDesktop_setDataFolder(Application::persistentDataPath().c_str());
    KVGlobal::initialize();
    KVLog::initialize();
    // The kit's callbacks arrive on its own thread and reach the main thread through the dispatcher.
    KVLoom::Current();
    KVApp_RegisterPauseAndResumeFunc(&PauseCallback, &ResumeCallback);
    KVLog::debug("KVApp.initialize >>>>>>>>>>>>>>>>>>>>>>>");
    KVLog::debug("dataPath: " + Application::dataPath());
    KVLog::debug("streamingAssetsPath: " + Application::streamingAssetsPath());
    KVLog::debug("persistentDataPath: " + Application::persistentDataPath());
    // The logs, the dispatcher and the pause callbacks are in place before this call, so events
    // raised while the kit starts can be handled. The two synchronize calls follow it because they
    // query the kit.
    KVApp_initialize(serviceId, serviceVersion, channelId, props.c_str());
    KVAppInfo::synchronize();
    InPromotion::synchronize();
    KVAssetBundleManager::initialize();
}

void KVApp::onStageEnter() { KVApp_onStageEnter(); }

int KVApp::getAppVersion() { return KVApp_getAppVersion(); }

void KVApp::pause() { runInMainThread(&KVApp::_pause); }
void KVApp::resume() { runInMainThread(&KVApp::_resume); }

void KVApp::_pause() { Hold(true); }
void KVApp::_resume() { Hold(false); }

void KVApp::Hold(bool paused) {
    KVLog::debug(std::string(paused ? "KVApp.pause" : "KVApp.resume") + " >>>>>>>>>>>>>>>>>>>>>>> " +
                 TrueOrFalse(isInMainThread()));
    // An installed hook replaces the default entirely: time scale and audio are then left to it.
    if (const auto& hook = paused ? pauseFunc : resumeFunc) {
        hook();
        return;
    }
    // Resuming sets the scale to 1 rather than the value before the pause, so a slow-motion scale
    // of 0.5 does not survive. Pauses are not counted either: one resume ends any number of them.
    Time::SetTimeScale(paused ? 0 : 1);
    AudioListener::SetPause(paused);
}

void KVApp::destroy() {
    if (_destroied) return;
    _destroied = true;
    KVLog::debug(std::string("KVApp.destroy >>>>>>>>>>>>>>>>>>>>>>> ") + TrueOrFalse(isInMainThread()));
    KVApp_destroy();
}

void KVApp::exit() {
    if (KVGlobal::platform == KVPlatform::Android) KVApp_exit();
    else Application::Quit();
}

void KVApp::openWebBrowser(const std::string& url, int mode) { KVApp_openWebBrowser(url.c_str(), mode); }

void KVApp::evaluateApp(bool intro) { KVApp_evaluateApp(intro ? 1 : 0); }

void KVApp::shareApp(const std::string& title, const std::string& content) {
    KVApp_shareApp(title.c_str(), content.c_str());
}

// Before initialize the stored id matches no running thread, so this is false everywhere.
bool KVApp::isInMainThread() { return std::this_thread::get_id() == mainThreadId.load(); }

void KVApp::runInMainThread(std::function<void()> action) {
    // On the main thread the action has finished when this returns; elsewhere it has only been
    // queued, so callers must capture copies of data that may not outlive the call.
    if (isInMainThread()) action();
    else KVLoom::QueueOnMainThread(std::move(action));
}

} // namespace qt
