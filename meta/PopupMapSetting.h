#pragma once
// The settings popup of the map: the switches, the opening tutorial, the way back to the main
// menu and signing in to or out of the game server.

#include "meta/SettingPopup.h"

#include <functional>

namespace qt {

class PopupMapSetting : public SettingPopup {
public:
    /// Once: closes. Also the back key.
    void ClosePopup() override;
    /// The opening tutorial for a player who asked for it again.
    void PlayTutorial();
    void BackToMainMenu();
    /// Signs out when signed in, else in.
    void FBButtonClick();
    /// Signs in, synchronising the record; `callback` (if any) after a successful sign-in.
    void LoginFB(std::function<void()> callback = {});
    void LogoutFB();

protected:
    void ShowSignIn() override;
};

} // namespace qt
