#include "meta/PopupMapSetting.h"

#include "core/GameState.h"
#include "core/Settings.h"
#include "core/UserData.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ui/UIImage.h"
#include "meta/PopupManager.h"
#include "online/ApiManager.h"
#include "play/GUIEvent.h"
#include "play/StatsManager.h"
#include "presentation/SoundManager.h"
#include "presentation/TransitionManager.h"

namespace qt {

void PopupMapSetting::ClosePopup() {
    if (!CloseOnce()) return;
    SoundManager::Instance()->PlaySound(SoundID::ButtonClose, SoundType::Replace);
}

void PopupMapSetting::PlayTutorial() {
    CloseOnce([] {
        GameState::isJoinNewer = true;
        StartTutorial();
    });
}

void PopupMapSetting::BackToMainMenu() {
    CloseOnce([] { TransitionManager::Instance()->FadeTransitionScene(GUIEvent::MainMenuScene); });
}

void PopupMapSetting::FBButtonClick() {
    if (UserData::Instance().IsFBLogin())
        LogoutFB();
    else
        LoginFB();
}

void PopupMapSetting::LoginFB(std::function<void()> callback) {
    PopupManager::Instance()->ShowActivityIndicator();
    ApiManager::Instance()->LoginSync([popup = Ref<PopupMapSetting>(this), callback = std::move(callback)](
                                          std::unique_ptr<ApiLoginResult> result) {
        PopupManager::Instance()->HideActivityIndicator();
        if (!result) return;
        if (result->Code != Settings::SuccessCode) {
            Debug::Log("Sign-in refused: " + result->Message + " " + result->ResultMessage);
            return;
        }
        Debug::Log(result->Message);
        // The sign-in replaced the progress in the record: the figures follow.
        StatsManager::Instance()->UpdateStats();
        if (popup && popup->FBButton) popup->FBButton->sprite = popup->logoutSprite;
        if (callback) callback();
    });
}

void PopupMapSetting::LogoutFB() {
    PopupManager::Instance()->ShowActivityIndicator();
    ApiManager::Instance()->Logout([popup = Ref<PopupMapSetting>(this)](std::unique_ptr<ApiLogoutResut> result) {
        PopupManager::Instance()->HideActivityIndicator();
        if (result && result->Code == Settings::SuccessCode && popup && popup->FBButton)
            popup->FBButton->sprite = popup->loginSprite;
    });
}

void PopupMapSetting::ShowSignIn() {
    FBButton->sprite = UserData::Instance().IsFBLogin() ? logoutSprite : loginSprite;
}

} // namespace qt
