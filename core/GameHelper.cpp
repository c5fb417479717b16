/*
 * Gives game code one static place to reach ads, stored preferences, the system language and scene
 * loading, mostly by passing the call on. The methods share no state of their own; what must last
 * is kept in OPlayerPrefs.
 */
#include "core/GameHelper.h"

#include "core/OPlayerPrefs.h"
#include "engine/Debug.h"
#include "engine/SceneManager.h"
#include "engine/SystemLanguage.h"
#include "platform/AdsProxy.h"
#include "platform/KVAds.h"

#include <charconv>
#include <cstdint>

namespace qt {

void GameHelper::ShowInterstitialAd() {
    if (AdsProxy::AdsSwitchedOff()) return;
    Debug::Log("AdmobController.interstitial*-*-*-*-*-*-*-*-*-*-*-*-*");
    KVAds::showAd(KVAds::Type::interstitial);
}

void GameHelper::ShowBannerAd() {
    if (AdsProxy::AdsSwitchedOff()) return;
    Debug::Log("AdmobController.ShowBanner*-*-*-*-*-*-*-*-*-*-*-*-*");
    KVAds::showAd(KVAds::Type::banner);
}

// Not held back by the ads switch, so a banner shown before ads were switched off can still be
// hidden.
void GameHelper::CloseBannerAd() {
    Debug::Log("AdmobController.HideBanner*-*-*-*-*-*-*-*-*-*-*-*-");
    KVAds::hideAd(KVAds::Type::banner);
}

bool GameHelper::IsVideoReady() { return KVAds::isReady(KVAds::Type::video); }

namespace {
// Saved values are found by these exact strings; changing one orphans what players have stored.
constexpr const char* FiveStarsEvaluateKey = "5StarsEvaluate";
constexpr const char* CompletedValueKey = "CompletedValue";
} // namespace

void GameHelper::Set5StarsEvaluate(bool value) { OPlayerPrefs::SetBool(FiveStarsEvaluateKey, value); }
bool GameHelper::IsSet5StarsEvaluate() { return OPlayerPrefs::GetBool(FiveStarsEvaluateKey); }

void GameHelper::RecordCompletedValue(int value) { OPlayerPrefs::SetInt(CompletedValueKey, value); }
int GameHelper::GetCompletedValue() { return OPlayerPrefs::GetInt(CompletedValueKey); }

std::string GameHelper::GetLanguage() { return SystemLanguage::Name(); }

// "FF8000" gives 255, 128 and 0, so about (1, 0.5, 0) with alpha 1. Characters after the sixth are
// ignored, an alpha pair included.
Color GameHelper::HexToColor(const std::string& hex) {
    std::uint8_t channels[3] = {};
    bool valid = hex.size() >= 6;
    for (int i = 0; valid && i < 3; ++i) {
        const char* first = hex.data() + 2 * i;
        // Parsing stops at the first character that is not a hexadecimal digit, so the end pointer
        // proves both were read. "#FF8000" fails on its first pair and gives white.
        valid = std::from_chars(first, first + 2, channels[i], 16).ptr == first + 2;
    }
    if (!valid) {
        Debug::LogWarning("HexToColor: \"" + hex + "\" does not start with six hexadecimal digits; using white");
        return Color::white();
    }
    return {channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, 1.0f};
}

void GameHelper::LoadScene(int sceneIndex, bool useScreenFader) {
    // The screen fader comes with the scene transitions; until then both ways load at once.
    if (useScreenFader) Debug::Log("GameHelper.LoadScene: no screen fader yet, loading at once");
    SceneManager::LoadScene(sceneIndex);
}

} // namespace qt
