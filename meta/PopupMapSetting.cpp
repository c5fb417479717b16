/*
 * Runs the map's settings popup: its closing actions and the button that signs in or out. The
 * closing methods all go through the inherited CloseOnce, which also receives whatever should
 * follow the close. Signing in and out end in callbacks that swap the button's picture, while
 * ShowSignIn picks the picture from the stored login state.
 */
#include "meta/PopupMapSetting.h"

#include "core/GameState.h"
#include "core/Settings.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/ui/UIImage.h"
#include "meta/MapSelectionController.h"
#include "meta/PopupManager.h"
#include "online/ApiManager.h"
#include "play/GUIEvent.h"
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
    // The lambda holds a Ref and tests it, because the popup may be gone when sign-in ends. The
    // caller's callback does not depend on the popup and runs either way.
    MapSelectionController::LoginFB([popup = Ref<PopupMapSetting>(this), callback = std::move(callback)] {
        if (popup && popup->FBButton) popup->FBButton->sprite = popup->logoutSprite;
        if (callback) callback();
    });
}

void PopupMapSetting::LogoutFB() {
    PopupManager::Instance()->ShowActivityIndicator();
    ApiManager::Instance()->Logout([popup = Ref<PopupMapSetting>(this)](std::unique_ptr<ApiLogoutResut> result) {
        PopupManager::Instance()->HideActivityIndicator();
        // The indicator is already hidden here, so a failed sign-out cannot leave it up. A null
        // result or another code keeps the logout picture.
        if (result && result->Code == Settings::SuccessCode && popup && popup->FBButton)
            popup->FBButton->sprite = popup->loginSprite;
    });
}

void PopupMapSetting::ShowSignIn() {
    FBButton->sprite = UserData::Instance().IsFBLogin() ? logoutSprite : loginSprite;
}

} // namespace qt
