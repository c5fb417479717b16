/*
 * Connects the application's life cycle to the kit: entry initializes it, stage entry sets the
 * channel flags, and pause and resume switch the push notifications. The flags are static, so
 * AdsProxy::init can read them without an instance; the stage entry has to run before it for the
 * ad gate to take effect.
 */
#include "platform/AppDelegate.h"

#include "core/GameState.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "platform/EngineHelper.h"
#include "platform/InPromotion.h"
#include "platform/KVApp.h"
#include "platform/KVAppInfo.h"
#include "platform/KVHub.h"
#include "platform/KVLog.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace qt {

bool AppDelegate::isDomestic = false;
bool AppDelegate::isShowads = false;

int AppDelegate::ServiceId() {
    // The environment is read on the first call only; later changes to the variable have no
    // effect.
    static const int id = [] {
        const char* configured = std::getenv("QUARTERTURN_SERVICE_ID");
        int value = DefaultServiceId;
        if (configured && *configured) {
            auto [end, error] = std::from_chars(configured, configured + std::strlen(configured), value);
            // The whole text must be a number: "123abc" parses as 123 but leaves characters over,
            // so the value is put back to 10001.
            if (error != std::errc() || *end) value = DefaultServiceId;
        }
        return value;
    }();
    return id;
}

AppDelegate::AppDelegate(bool avatarCopy) : KVApplication(avatarCopy) {
    // The one-time set-up before the application object is first used.
    static const bool prepared = [] {
        EngineHelper::ImportNativeDll();
        EngineHelper::InitEnvironment();
        return true;
    }();
    (void)prepared;
}

void AppDelegate::OnApplicationEnter() {
    InPromotion::setStyle(InPromotion::Style::FullPortrait);
    KVApp::initialize(ServiceId(), 1, 30000, "");
    GameState::InpStyle = static_cast<int>(InPromotion::Style::FullPortrait);
}

void AppDelegate::OnApplicationStageEnter() {
    KVLog::debug("AppDelegate.OnApplicationStageEnter >>>");
    int channel = KVAppInfo::getChannelId();
    // Channels 45000 and 34000 leave both flags as they are. 15000, 30000 and 29000 set both, and
    // other channels set isDomestic alone.
    if (channel != 45000 && channel != 34000) {
        isDomestic = true;
        if (channel == 15000 || channel == 30000 || channel == 29000) isShowads = true;
    }
}

void AppDelegate::onPause() { KVHub::sendPushNotifications(); }
void AppDelegate::onResume() { KVHub::clearPushNotifications(); }

void AppDelegate::Update() {
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    KVLog::debug("KVApp.exit...");
    KVApp::exit();
}

KVApplication* AppDelegate::CopyOnto(GameObject& object) const { return object.AddComponent<AppDelegate>(true); }

} // namespace qt
