#pragma once
// Static helpers of the game, with its ad operations over the kit's ads.

#include "engine/Math.h"

#include <string>

namespace qt {

class GameHelper {
public:
    /// Shows an interstitial ad unless ads are switched off for this installation.
    static void ShowInterstitialAd();
    /// Shows the banner ad unless ads are switched off.
    static void ShowBannerAd();
    /// Hides the banner ad; harmless when none is shown.
    static void CloseBannerAd();
    /// A rewarded video is loaded.
    static bool IsVideoReady();

    /// "5StarsEvaluate": the player is taken to have rated the game (false on a fresh install).
    static void Set5StarsEvaluate(bool value);
    static bool IsSet5StarsEvaluate();
    /// "CompletedValue" (0 when never written).
    static void RecordCompletedValue(int value);
    static int GetCompletedValue();
    /// The name of the device's language ("English", "ChineseSimplified", ...).
    static std::string GetLanguage();
    /// "RRGGBB" (no "#") as an opaque colour; characters that are not hexadecimal, or fewer than
    /// six, give white with a log line.
    static Color HexToColor(const std::string& hex);
    /// Loads the scene with that build index at the end of the frame.
    static void LoadScene(int sceneIndex, bool useScreenFader);
};

} // namespace qt
