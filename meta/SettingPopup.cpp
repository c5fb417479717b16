/*
 * Runs the switches through one shared path, Flip, which changes the saved record first and then
 * brings sound and pictures into line with it, while the scene buttons hand over to the transition
 * manager.
 */
#include "meta/SettingPopup.h"

#include "core/UserData.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/ui/UIImage.h"
#include "presentation/SoundManager.h"
#include "presentation/TransitionManager.h"

namespace qt {

void SettingPopup::SetButton() {
    const UserData& data = UserData::Instance();
    if (sfxToggle) sfxToggle->sprite = data.SFXOn() ? onSprite : offSprite;
    if (bgmToggle) bgmToggle->sprite = data.BGMOn() ? onSprite : offSprite;
    // Without a sign-in button neither the map controller is looked up nor ShowSignIn called.
    if (!FBButton) return;
    mapSelection = Ref<GameObject>(GameObject::Find(MapControllerName));
    ShowSignIn();
}

void SettingPopup::ToggleSFX() { Flip(&UserData::SFXOn, &UserData::SetSFXOn, &SoundManager::SetFXEnable); }

void SettingPopup::ToggleBGM() { Flip(&UserData::BGMOn, &UserData::SetBGMOn, &SoundManager::SetMusicEnable); }

// With effects on, ToggleSFX gets true, stores false, saves, calls SetFXEnable(false) and shows
// offSprite; the sound manager is told the value read back from the record.
void SettingPopup::Flip(bool (UserData::*get)() const, void (UserData::*set)(bool), void (SoundManager::*tell)(bool)) {
    UserData& data = UserData::Instance();
    (data.*set)(!(data.*get)());
    data.Save();
    (SoundManager::Instance()->*tell)((data.*get)());
    SetButton();
}

void SettingPopup::Replay() {
    CloseOnce([] {
        TransitionManager::Instance()->FadeTransitionScene(SceneManager::GetActiveScene().name);
        SoundManager::Instance()->PlaySound(SoundID::ButtonOpen, SoundType::Replace);
    });
}

void SettingPopup::StartTutorial() {
    World* world = World::current();
    // The scene is checked before the fade starts, so a build without it stays on the current
    // screen.
    if (!world || !world->SceneByName(TutorialScene).IsValid()) {
        Debug::Log(std::string("SettingPopup: this build has no scene '") + TutorialScene + "' yet");
        return;
    }
    TransitionManager::Instance()->FadeTransitionScene(TutorialScene);
}

void SettingPopup::Update() {
    if (BackKeyPressed()) ClosePopup();
}

} // namespace qt
