#pragma once
// Static helpers of the game. The ad operations reach the native kit's ads with the platform work;
// until then they write their log lines only.

namespace qt {

class GameHelper {
public:
    /// Shows an interstitial ad unless ads are switched off for this installation.
    static void ShowInterstitialAd();
    /// Hides the banner ad; harmless when none is shown.
    static void CloseBannerAd();
};

} // namespace qt
