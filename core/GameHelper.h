#pragma once
// Static helpers of the game. The ad operations reach the native kit's ads with the platform work;
// until then they write their log lines only.

#include "engine/Math.h"

#include <string>

namespace qt {

class GameHelper {
public:
    /// Shows an interstitial ad unless ads are switched off for this installation.
    static void ShowInterstitialAd();
    /// Hides the banner ad; harmless when none is shown.
    static void CloseBannerAd();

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
