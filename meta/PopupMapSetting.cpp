#include "meta/PopupMapSetting.h"

#include "core/GameState.h"
#include "core/Settings.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/ui/UIImage.h"
#include "meta/PopupCommon.h"
#include "meta/PopupManager.h"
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
    // Neither signing in nor out can reach a server yet; the player is told so, and the record
    // keeps what it says.
    PopupManager::Instance()->OpenCommon();
    if (PopupCommon* message = PopupCommon::Instance()) message->SetText(ServerUnreachableMsg);
}

void PopupMapSetting::ShowSignIn() {
    FBButton->sprite = UserData::Instance().IsFBLogin() ? logoutSprite : loginSprite;
}

} // namespace qt
