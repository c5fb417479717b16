#include "core/GameHelper.h"

#include "engine/Debug.h"

namespace qt {

void GameHelper::ShowInterstitialAd() { Debug::Log("AdmobController.interstitial*-*-*-*-*-*-*-*-*-*-*-*-*"); }

void GameHelper::CloseBannerAd() { Debug::Log("AdmobController.HideBanner*-*-*-*-*-*-*-*-*-*-*-*-"); }

} // namespace qt
