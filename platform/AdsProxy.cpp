#include "platform/AdsProxy.h"

#include "core/OPlayerPrefs.h"
#include "core/StringConstrain.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "meta/PopupChangeSkin.h"
#include "meta/PopupCommon.h"
#include "meta/PopupManager.h"
#include "meta/PopupSuggestScoin.h"
#include "platform/AdWindow.h"
#include "platform/AppDelegate.h"
#include "platform/KVApp.h"
#include "platform/KVAppInfo.h"
#include "platform/KVLog.h"
#include "play/GUIEvent.h"
#include "play/StatsManager.h"

namespace qt {

AdsProxy::VideoType AdsProxy::m_videoType = AdsProxy::VideoType::VideoToGetRuby;
std::string AdsProxy::m_Key;
int AdsProxy::m_T_num = 0;
bool AdsProxy::ADSggkz = false;

void AdsProxy::init() {
    AdWindow::Instance();
    KVAds::initialize(&AdsProxy::adCallback);
    if (AppDelegate::isDomestic && !AppDelegate::isShowads) {
        ADSggkz = KVAppInfo::getSetting("ggkz", 0, 1) != 1;
        if (ADSggkz) return;
    }
    // The splash greets a player opening the game at its menu. A run started straight into
    // another scene (a level played from the command line, its stored solution replayed) has
    // no opening to greet, and a splash would take its first taps.
    if (SceneManager::GetActiveScene().name != GUIEvent::MainMenuScene) {
        KVLog::debug("AdsProxy: no splash for a run that starts in " + SceneManager::GetActiveScene().name);
        return;
    }
    KVAds::showAd(KVAds::Type::splash);
}

bool AdsProxy::AdsSwitchedOff() { return AppDelegate::isDomestic && ADSggkz; }

void AdsProxy::PlayVideoByType(VideoType videoType) {
    m_videoType = videoType;
    KVLog::debug("AdmobController.ShowVideo");
    KVAds::showAd(KVAds::Type::video);
}

void AdsProxy::PlayVideoByType(VideoType videoType, const std::string& key) {
    m_Key = key;
    PlayVideoByType(videoType);
}

void AdsProxy::PlayVideoByType(VideoType videoType, int t_num) {
    m_T_num = t_num;
    PlayVideoByType(videoType);
}

std::string AdsProxy::SkinVideoTimesKey(int skin) { return "Skin" + std::to_string(skin) + "VideoTimes"; }

void AdsProxy::adCallback(KVAds::Type type, KVAds::Event event) {
    KVLog::debug(std::string("AdsProxy.adCallback ") + KVAds::TypeName(type) + ", " + KVAds::EventName(event));
    if (static_cast<int>(event) < static_cast<int>(KVAds::Event::returned)) return;
    KVApp::resume();
    // Only a video watched to the end pays; one closed early just gives the screen back.
    if (type != KVAds::Type::video || event != KVAds::Event::returnedWithViewCompleted) return;
    switch (m_videoType) {
    case VideoType::VideoToGetRuby:
        PopupManager::Instance()->OpenCommon();
        if (PopupCommon* message = PopupCommon::Instance()) message->SetText(StringConstrain::FreeScoinRewardMsg);
        StatsManager::Instance()->IncreaseScoin(VideoCoins);
        if (auto* coins = FindObjectOfType<PopupSuggestScoin>()) coins->ClosePopup();
        break;
    case VideoType::VideoToReduceTimes: {
        const std::string key = SkinVideoTimesKey(m_T_num);
        const int watched = OPlayerPrefs::GetInt(key, 0);
        OPlayerPrefs::SetInt(key, watched + 1);
        if (auto* skins = FindObjectOfType<PopupChangeSkin>()) {
            skins->OnSkinSelected(m_T_num);
            if (watched == SkinVideosToUnlock - 1) skins->UnlockNewSkin();
        }
        break;
    }
    case VideoType::VideoToResurgence: break;
    }
}

} // namespace qt
