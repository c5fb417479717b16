#pragma once
// The popup layer: every dialog and prompt of the game is a child of this persistent object,
// found by name when it is created and hidden until opened. Opening a popup gives it its
// content, then, unless it is already open, shows it (its own OnEnable plays the open animation
// and re-arms its buttons) and plays ButtonOpen. There is no stack: several popups may be open,
// drawn in hierarchy order, and each one closes itself.
//
// The manager's content comes from the template "PopupLayer" (registered by the app) when the
// manager is created without popups below it.

#include "core/Singleton.h"

#include <functional>
#include <string>
#include <vector>

namespace qt {

class PopupAnim;
enum class InsufficientType;
enum class ToolkitType;

class PopupManager : public Singleton<PopupManager> {
public:
    /// The template the manager fills itself from.
    static constexpr const char* LayerTemplate = "PopupLayer";
    /// Child names without a constant of their own.
    static constexpr const char* PopupPlayLevel = "MenuPlayLevel";
    static constexpr const char* PopupMapSetting = "MenuMapSetting";
    static constexpr const char* PopupCommon = "MenuCommon";
    static constexpr const char* PopupEvaluate = "MenuEvaluate";
    static constexpr const char* TapToReturn = "TapToReturn";
    /// The reward notice after a video (a plain object below the manager, not a table popup).
    static constexpr const char* PopupShowAdsComplete = "PopupShowAdsComplete";

    /// The popups, found by their child names unless set before the manager wakes.
    Ref<GameObject> popupPlayLevel, popupFinishLevel, popupSuggestEnergy, popupSuggestScoin, popupChangeSkin,
        popupUserStats, popupNotificationConfirm, popupNotification, popupToolkitConfirm, popupToolkitHelp,
        popupSetting, popupMapSetting, popupCommon, popupEvaluate;
    /// The busy indicator and the two tap prompts.
    Ref<GameObject> activityIndicator, tapToPlay, tapToReturn;
    /// Hint pictures shown with the two prompts: objects named "Image1" and "Image2" of the
    /// running scene, when it has them.
    Ref<GameObject> Image1, Image2;
    /// Templates of the two leaderboards, made anew at each opening.
    std::string popupScoreLeaderboardPref = "PopupScoreLeaderboard";
    std::string popupStarLeaderboardPref = "PopupStarLeaderboard";

    void OpenPopupPlayLevel(int level);
    void OpenPopupFinishLevel();
    void OpenPopupSuggestEnergy(bool isBuy);
    void OpenPopupSuggestScoin(int value, bool isBuy, InsufficientType type);
    void OpenPopupChangeSkin();
    void OpenPopupUserStats();
    void OpenPopupNotificationConfirm(const std::string& title, const std::string& message,
                                      std::function<void()> confirmCallback, std::function<void()> cancelCallback);
    void OpenPopupNotification(const std::string& title, const std::string& text, std::function<void()> cancelCallback);
    void OpenPopupToolkitConfirm(int value, ToolkitType type, std::function<void()> buyCallback);
    void OpenPopupToolkitHelp(ToolkitType type);
    void OpenPopupSetting();
    void OpenPopupMapSetting();
    /// The one-button message popup; its text is set through PopupCommon::Instance() first.
    void OpenCommon();
    void OpenEvaluate();
    void OpenPopupScoreLeaderboard();
    void OpenPopupStarLeaderboard();
    /// Shows or hides the booster tutorial's hint on the booster confirmation, while it is open.
    void ShowToolkitConfirmTutorial(bool enable);

    void ShowActivityIndicator();
    /// Lets the indicator's closing animation hide it.
    void HideActivityIndicator();
    /// The prompt shown before the snake starts, with Image1 unless a new player was sent into
    /// the opening tutorial.
    void ShowTapToPlay();
    void HideTapToPlay();
    /// The prompt shown after a life is lost, with Image2.
    void ShowTapToReturn();
    void HideTapToReturn();

    /// The level the play popup shows.
    int GetCurrentLevel() const;

    /// The open popup drawn on top (the last active one in hierarchy order that is not closing),
    /// or nullptr: the one the back key closes.
    PopupAnim* TopPopup() const;
    /// Child names of the popups of the table that are open now, in hierarchy order.
    std::vector<std::string> OpenPopupNames() const;

protected:
    /// Fills the manager from its template when needed, then finds and hides every popup.
    void AwakeSingleton() override;

private:
    /// A field of the table with its child name; isPopup is false for the indicator and prompts.
    struct TableEntry {
        Ref<GameObject>* field;
        const char* name;
        bool isPopup;
    };
    std::vector<TableEntry> Table();
    /// Steps 2 to 4 of an opening: nothing when already open, else show it with ButtonOpen.
    /// False (with a log line) when the build has no such popup.
    bool Show(const Ref<GameObject>& popup, const char* name);
    /// A prompt with its hint picture.
    void ShowPrompt(Ref<GameObject>& prompt, Ref<GameObject>& image, const char* imageName, bool withImage);
    void OpenLeaderboard(const std::string& prefab);
};

} // namespace qt
