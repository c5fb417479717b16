/*
 * Counts frames over a window of real time to get the rate, and forwards life-cycle events to the
 * application copy in app. Without a copy the events are still logged and the kit is still
 * destroyed at quit.
 */
#include "platform/Avatar.h"

#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/gui/DebugOverlay.h"
#include "korvat/korvat.h"
#include "platform/KVApp.h"
#include "platform/KVAppInfo.h"
#include "platform/KVApplication.h"
#include "platform/KVLog.h"

namespace qt {

namespace {
std::string SceneName() { return SceneManager::GetActiveScene().name; }
} // namespace

void Avatar::Awake() {
    World::current()->System<DebugOverlay>().AddDrawer(*this, [this] {
        // The state is tested at each drawing, not once at registration.
        if (KVAppInfo::state() == KVAppInfo::State::debug) KVAppInfo::showDebugBox(fps);
    });
}

void Avatar::Start() {
    lastInterval_ = Time::realtimeSinceStartupAsDouble();
    frames_ = 0;
}

void Avatar::Update() {
    ++frames_;
    double now = Time::realtimeSinceStartupAsDouble();
    if (now > lastInterval_ + updateInterval) {
        // Dividing by the time really elapsed, not by updateInterval, keeps the reading right when
        // a frame overruns: 30 frames in 0.6 s give 50.
        fps = static_cast<float>(frames_ / (now - lastInterval_));
        frames_ = 0;
        lastInterval_ = now;
    }
    // A phone kit keeps its own time; the desktop one counts its ads down on ours.
    KVDesktop_advance(Time::unscaledDeltaTime());
}

void Avatar::OnApplicationPause(bool paused) {
    KVLog::debug(std::string(paused ? "KVApplication.onPause @" : "KVApplication.onResume @") + SceneName());
    if (!app) return;
    if (paused) app->onPause();
    else app->onResume();
}

void Avatar::OnApplicationQuit() {
    KVLog::debug("KVApplication.onExit @" + SceneName());
    if (app) app->onExit();
    // Comes after onExit, so the application's handler runs before the kit is destroyed.
    KVApp::destroy();
}

} // namespace qt
