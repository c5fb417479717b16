/*
 * Chooses between an interstitial and the rating offer, using remote settings, the time since
 * Start and the shared counters in GameState. While is5StarsDialogTrue is set, neither path makes
 * a new offer.
 */
#include "platform/InsAdEvaluate.h"

#include "core/GameHelper.h"
#include "core/GameState.h"
#include "core/OPlayerPrefs.h"
#include "engine/Time.h"
#include "platform/KVApp.h"
#include "platform/KVAppInfo.h"
#include "platform/KVLog.h"
#include "presentation/MyUIManager.h"
#include "presentation/UIName.h"

namespace qt {

void InsAdEvaluate::Start() { dt = Time::realtimeSinceStartupAsDouble(); }

bool InsAdEvaluate::RatingDue() const {
    const int minutes = KVAppInfo::getSetting("pjkz", 0, 0);
    // Zero, which is also the default, switches the offer off; a stored rating counts only for the
    // app version it was given in.
    if (minutes == 0 || OPlayerPrefs::GetInt("evaluate_1") == KVApp::getAppVersion()) return false;
    return (Time::realtimeSinceStartupAsDouble() - dt) * 1000 >= minutes * 60000.0;
}

void InsAdEvaluate::CountOpportunity() {
    ++GameState::playingTimes;
    if (KVAppInfo::getSetting("cpkz", 0, 0) != 0 || GameState::playingTimes % 2 == 0) GameHelper::ShowInterstitialAd();
}

void InsAdEvaluate::ShowInsAdOrReview() {
    if (RatingDue() && !GameState::is5StarsDialogTrue) {
        // The offer uses up a turn: a count of 3 becomes 4 without an interstitial, and with
        // "cpkz" at 0 the next one comes at 6.
        ++GameState::playingTimes;
        GameState::is5StarsDialogTrue = true;
        return;
    }
    CountOpportunity();
}

void InsAdEvaluate::OnlyShowEvaluate() {
    if (!RatingDue() || GameState::is5StarsDialogTrue) return;
    GameState::is5StarsDialogTrue = true;
    if (MyUIManager* ui = MyUIManager::Instance()) ui->SetVisible(UIName::UIEvaluate, true);
}

void InsAdEvaluate::OnlyShowInterstitialAd() {
    KVLog::debug("插屏*-*-*-*-*-*-");
    CountOpportunity();
}

void InsAdEvaluate::OnlyInAdWithoutToggle() {
    KVLog::debug("插屏*-*-*-*-*-*-");
    GameHelper::ShowInterstitialAd();
}

} // namespace qt
