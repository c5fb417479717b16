/*
 * Measures how long the player stays away after asking to rate, and records a rating if that was
 * long enough. The button stores the start time and raises GameState::allowEvaluate before calling
 * the kit; the next resume closes the popup, judges the time and lowers the flag.
 */
#include "platform/GoToEvaluate.h"

#include "core/GameHelper.h"
#include "core/GameState.h"
#include "core/OPlayerPrefs.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "meta/PopupEvaluate.h"
#include "platform/KVApp.h"
#include "platform/KVLog.h"

#include <cmath>

namespace qt {

void GoToEvaluate::GoEvluateButtonEvent() {
    gotoEvaluateTime = Time::realtimeSinceStartupAsDouble();
    GameState::allowEvaluate = true;
    KVApp::evaluateApp(false);
    Debug::Log("evaluateApp*-*-*-*-*-*-*-*-");
}

void GoToEvaluate::OnApplicationPause(bool paused) {
    if (!GameState::allowEvaluate) return;
    if (paused) {
        Debug::Log("网页去评价--暂停Pause------");
        return;
    }
    Debug::Log("返回到程序中---------");
    if (PopupEvaluate* popup = PopupEvaluate::Instance()) popup->Cancel();
    // Whole milliseconds, so a visit of exactly seven seconds never counts by a rounding error.
    const long long awayMs = std::llround((Time::realtimeSinceStartupAsDouble() - gotoEvaluateTime) * 1000);
    // 7.0004 seconds rounds to 7000 and fails; 7.0006 rounds to 7001 and passes.
    if (awayMs > std::llround(MinimumVisitSeconds * 1000)) {
        Debug::Log("待7秒以上，评价成功");
        KVLog::debug("评价成功给的奖励------------");
        OPlayerPrefs::SetInt("evaluate_1", KVApp::getAppVersion());
        GameHelper::Set5StarsEvaluate(true);
    }
    // Lowered whatever the outcome, so one button press is judged once.
    GameState::allowEvaluate = false;
}

} // namespace qt
