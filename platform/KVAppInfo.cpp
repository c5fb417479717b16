/*
 * Holds the identity, properties and build state reported by the kit, and composes the debug box
 * from them. The kit's settings callback copies its text and hands it to the main thread, where
 * ApplySettings replaces the old values. The build state is instead asked for on first use, and
 * integer settings come from ServiceSetting.
 */
#include "platform/KVAppInfo.h"

#include "engine/gui/DebugOverlay.h"
#include "korvat/korvat.h"
#include "platform/KVApp.h"
#include "platform/KVEngineInfo.h"
#include "platform/KVGlobal.h"
#include "platform/KVHub.h"
#include "platform/ServiceSetting.h"

#include <cmath>
#include <sstream>

namespace qt {

namespace {
/// The "#.#" pattern: one decimal at most, no trailing ".0" and no leading "0".
std::string OneDecimal(float value) {
    // Works in whole tenths, so rounding carries over: 59.96 becomes 600 tenths and prints "60",
    // while 59.94 becomes 599 and prints "59.9".
    long long tenths = std::llround(std::fabs(static_cast<double>(value)) * 10);
    // The sign is dropped when the value rounds to zero, so -0.04 gives the same text as 0.
    std::string text = value < 0 && tenths ? "-" : "";
    if (tenths / 10) text += std::to_string(tenths / 10);
    // With no whole part only the fraction is left: 0.5 prints ".5", and zero prints an empty
    // text.
    if (tenths % 10) text += "." + std::to_string(tenths % 10);
    return text;
}
} // namespace

int KVAppInfo::serviceId = 0;
int KVAppInfo::serviceVersion = 0;
int KVAppInfo::channelId = 0;
std::map<std::string, std::string> KVAppInfo::prop;
KVAppInfo::State KVAppInfo::_state = KVAppInfo::State::unset;
int KVAppInfo::DebugColorCounter = 0;

void KVAppInfo::synchronize() { KVAppInfo_synchronize(&KVAppInfo::_SyncDelegate); }

int KVAppInfo::getServiceId() { return serviceId; }
int KVAppInfo::getChannelId() { return channelId; }

std::string KVAppInfo::getProperty(const std::string& key, const std::string& defaultValue) {
    auto it = prop.find(key);
    return it == prop.end() ? defaultValue : it->second;
}

int KVAppInfo::getSetting(const std::string& key, int defaultValue, int cacheTimes) {
    return ServiceSetting::getSetting(key, defaultValue, cacheTimes);
}

KVAppInfo::State KVAppInfo::state() {
    if (_state == State::unset) {
        int answer = KVAppInfo_getState();
        // Any answer other than 1 or 2 leaves the state unset, so the next call asks the kit
        // again; a known state is kept.
        _state = answer == 1 ? State::debug : answer == 2 ? State::release : State::unset;
    }
    return _state;
}

void KVAppInfo::_SyncDelegate(int serviceId, int serviceVersion, int channelId, const char* props) {
    // The text is copied here because the action may run after the kit's call has returned; null
    // counts as no properties.
    std::string text = props ? props : "";
    KVApp::runInMainThread([=] { ApplySettings(serviceId, serviceVersion, channelId, text); });
}

void KVAppInfo::ApplySettings(int newServiceId, int newServiceVersion, int newChannelId, const std::string& props) {
    serviceId = newServiceId;
    serviceVersion = newServiceVersion;
    channelId = newChannelId;
    // Properties missing from the new text disappear instead of keeping their old values.
    prop.clear();
    std::istringstream lines(props);
    for (std::string line; std::getline(lines, line);) {
        // Only the first "=" separates: "a=b=c" stores "b=c" under "a". A line without one becomes
        // a key with an empty value.
        auto equals = line.find('=');
        if (equals == std::string::npos) prop.emplace(line, "");
        else prop.emplace(line.substr(0, equals), line.substr(equals + 1)); // a repeated key keeps its first value
    }
}

KVAppInfo::DebugBox KVAppInfo::NextDebugBox(float fps) {
    // Runs from 0 to 36000 and then starts again at 0, so it cannot overflow.
    DebugColorCounter = DebugColorCounter > 35999 ? 0 : DebugColorCounter + 1;
    DebugBox box;
    // Each step lasts 60 calls, and three dark steps alternate with three light ones: 179 / 60 is
    // 2, still black, while 180 / 60 is 3, which is not.
    box.black = (DebugColorCounter / 60) % 6 < 3;
    box.text = KVGlobal::korvatVersion() + "-" + KVEngineInfo::VersionName(KVEngineInfo::version()) + "\n" +
               std::to_string(serviceId) + " - " + std::to_string(channelId) + "\n" +
               "user: " + std::to_string(KVHub::getUserId()) + "\n" + "FPS: " + OneDecimal(fps);
    return box;
}

void KVAppInfo::showDebugBox(float fps) {
    DebugBox box = NextDebugBox(fps);
    // The overlay's labels sit on a dark panel, where black text would vanish: the dark phase of
    // the colour cycle is drawn in amber.
    DebugOverlay::Label({2, 2}, box.text, box.black ? Color::Hex(0xffc83d) : Color::white());
}

} // namespace qt
