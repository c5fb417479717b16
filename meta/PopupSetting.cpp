/*
 * Pauses the level when the popup is enabled and settles what happens to it on the way out.
 * Closing may resume the game, quitting fades to the map, and the tutorial replay starts the
 * opening tutorial. The last two first hide the tap prompts, and every exit acts on one accepted
 * press.
 */
#include "meta/PopupSetting.h"

#include "core/Common.h"
#include "core/Settings.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "meta/PopupManager.h"
#include "platform/Analytics.h"
#include "play/GUIController.h"
#include "play/MapManager.h"
#include "presentation/SoundManager.h"
#include "presentation/TransitionManager.h"

namespace qt {

void PopupSetting::OnEnable() {
    SettingPopup::OnEnable();
    GUIController::PauseGame();
}

void PopupSetting::ClosePopup() {
    if (!TakeClick()) return;
    // Resuming is left to the callback so the level stays paused while the popup closes; the sound
    // below does not wait for it.
    DeactivePopupAnim(gameObject(), [] {
        GUIController* gui = FindObjectOfType<GUIController>();
        const Common* common = Common::ForPlay();
        // Something else still holds the level in these cases, so it stays paused. With no
        // GUIController found, the menu and tutorial checks are skipped and the game resumes.
        if (gui && (gui->isMenuShowed || (common && common->isShowingTutorial))) return;
        GUIController::ResumeGame();
    });
    SoundManager::Instance()->PlaySound(SoundID::ButtonClose, SoundType::Replace);
}

void PopupSetting::Quit() {
    CloseOnce([] {
        PopupManager::Instance()->HideTapToPlay();
        PopupManager::Instance()->HideTapToReturn();
        TransitionManager::Instance()->FadeTransitionScene(Settings::MapSelectScene);
        Analytics::Instance()->LogLevel(MapManager::Instance()->currentLevelPlayed, LogLevelType::Quit);
        UserData& data = UserData::Instance();
        if (!data.CompleteBeginTutorial()) {
            data.SetCompleteBeginTutorial(true);
            // Saved now too: a quit that never reaches the map must not send the player back into
            // the tutorial on the next start.
            data.Save();
        }
    });
}

void PopupSetting::PlayTutorial() {
    CloseOnce([] {
        PopupManager::Instance()->HideTapToPlay();
        PopupManager::Instance()->HideTapToReturn();
        StartTutorial();
    });
}

} // namespace qt
