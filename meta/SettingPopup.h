#pragma once
// What the level's and the map's settings popups share: the music and effects switches (saved in
// the record at once and passed to the sound manager), the sign-in button's place, replaying the
// scene and the jump into the opening tutorial. Every button acts once per opening; the switches
// may be flipped any number of times.

#include "engine/Object.h"
#include "meta/PopupAnim.h"

#include <memory>

namespace qt {

class SoundManager;
class Sprite;
class UIImage;
class UserData;

class SettingPopup : public PopupAnim {
public:
    /// The scene of the opening tutorial.
    static constexpr const char* TutorialScene = "Tutorial1";
    /// The object of the map's controller, found when the popup is set up.
    static constexpr const char* MapControllerName = "MapSelect";

    Ref<UIImage> sfxToggle, bgmToggle;
    /// May be absent.
    Ref<UIImage> FBButton;
    std::shared_ptr<Sprite> onSprite, offSprite, loginSprite, logoutSprite;
    Ref<GameObject> mapSelection;

    /// Shows the switches as the record has them (run before opening and after each switch).
    void SetButton();
    void ToggleSFX();
    void ToggleBGM();
    /// Loads the active scene again and closes.
    void Replay();

    void Update() override;

protected:
    /// The sign-in button's picture, for the popup that has one.
    virtual void ShowSignIn() {}
    /// The close button's way of closing, also the back key's.
    virtual void ClosePopup() = 0;
    /// Inverts a switch of the record, saves, tells the sound manager and shows it.
    void Flip(bool (UserData::*get)() const, void (UserData::*set)(bool), void (SoundManager::*tell)(bool));
    /// Starts the fade to the opening tutorial, or logs that this build has none yet.
    static void StartTutorial();
};

} // namespace qt
