#pragma once
// The single reporting point for usage events. Events go to a local file in the data folder,
// "analytics.jsonl", one JSON object a line; nothing leaves the machine. The player can switch
// the reporting off (the preference "AnalyticsEnabled").

#include "core/Singleton.h"

#include <cstdint>
#include <string>

namespace qt {

/// The outcome of a level.
enum class LogLevelType { Play = 0, Win = 1, Lose = 2, Quit = 3 };

class Analytics : public Singleton<Analytics> {
public:
    // Categories.
    static constexpr const char* Levels = "Levels";
    static constexpr const char* Purchase = "Purchase";
    static constexpr const char* Advertisement = "Advertisement";
    static constexpr const char* Popup = "View Popup";
    static constexpr const char* Toolkit = "Toolkit";
    // Actions.
    static constexpr const char* PurchaseTypeSkin = "Skin";
    static constexpr const char* PurchaseTypeChapter = "Chapter";
    static constexpr const char* PurchaseTypeToolkit = "Toolkit";
    /// The rewarded-video action: the label of the ad network that plays the videos.
    static constexpr const char* AdsTypeRewardedVideo = "Rewarded Video";
    static constexpr const char* AdsTypeAdmob = "Admob";
    static constexpr const char* PopupTypeSuggestEnergy = "Suggest Energy";
    static constexpr const char* PopupTypeBuyEnergy = "Buy Energy";
    static constexpr const char* PopupTypeBuyCoin = "Buy Coin";
    static constexpr const char* PopupTypeSuggestCoin = "Suggest Coin";
    static constexpr const char* PopupTypeSkin = "Change Skin";
    static constexpr const char* PopupUserStats = "User Stats";
    static constexpr const char* ToolkitUseConfirm = "Confirm Use Toolkit";
    static constexpr const char* ToolkitUseCancel = "Cancel Toolkit Confirm";
    static constexpr const char* ToolkitViewHelp = "Toolkit View Help";

    /// The file in the data folder the events are appended to.
    static constexpr const char* FileName = "analytics.jsonl";
    /// The preference of the switch (true when never written).
    static constexpr const char* EnabledKey = "AnalyticsEnabled";

    /// The switch of the settings popup.
    static bool IsEnabled();
    static void SetEnabled(bool enabled);
    /// The events file's full path.
    static std::string FilePath();

    /// A screen was shown.
    void LogScreen(const std::string& screenName);
    /// The outcome `type` of level number `level`.
    void LogLevel(int level, LogLevelType type);
    /// A categorised event: category and action from the vocabulary above, a free label, a value.
    void LogEvent(const std::string& category, const std::string& action, const std::string& label,
                  std::int64_t value = 0);
};

} // namespace qt
