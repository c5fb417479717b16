#pragma once
// The ranking among the player's friends of the level the play popup shows. Signed out, it shows
// only its sign-in button; signing in from it fills the list.

#include "online/PagedLeaderboard.h"

namespace qt {

class RectTransform;

class MapFriendLeaderboard : public PagedLeaderboard {
public:
    /// The sign-in button.
    Ref<RectTransform> loginBtn;
    int currentLevel = 0;

    /// Takes the play popup's level; signed in, hides the sign-in button, sets up the list and
    /// asks for page 1.
    void Start() override;
    /// The sign-in button: signs in (with the busy indicator); on success fills the list.
    void LoginFB();
    /// Sounds of the popup's buttons.
    void OnButtonPress();
    void OnExitPopup();

protected:
    void RequestPage(int page) override;

private:
    void ShowList();
};

} // namespace qt
