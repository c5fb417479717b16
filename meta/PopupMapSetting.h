#pragma once
// The settings popup of the map: the switches, the opening tutorial, the way back to the main
// menu and the sign-in button. This build's server client cannot sign in yet, so the button says
// the server is not reachable.

#include "meta/SettingPopup.h"

namespace qt {

class PopupMapSetting : public SettingPopup {
public:
    static constexpr const char* ServerUnreachableMsg = "无法连接服务器，请稍后再试！";

    /// Once: closes. Also the back key.
    void ClosePopup() override;
    /// The opening tutorial for a player who asked for it again.
    void PlayTutorial();
    void BackToMainMenu();
    /// Signs in or out.
    void FBButtonClick();

protected:
    void ShowSignIn() override;
};

} // namespace qt
