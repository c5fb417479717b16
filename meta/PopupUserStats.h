#pragma once
// The player's lifetime statistics: the sums of best scores and stars over the levels, the food,
// reverse food and helmets eaten and the deaths; the name, the picture and a sign-out button when
// signed in.

#include "engine/Object.h"
#include "meta/PopupAnim.h"

namespace qt {

class GameObject;
class Text;
class UIImage;

class PopupUserStats : public PopupAnim {
public:
    /// Shows the player's picture once it is downloaded.
    Ref<UIImage> avatar;
    /// Shown while signed in.
    Ref<GameObject> logoutButton;
    /// Hidden until a name is known.
    Ref<Text> username;
    /// Each may be absent.
    Ref<Text> scores, stars, food, reverseFood, shield, died;

    /// Once: closes. Also the back key.
    void ClosePopup();
    /// Asks the server to sign out, behind the busy indicator.
    void LogoutFB();

    /// Opens and fills the figures.
    void OnEnable() override;
    void Update() override;

private:
    /// The picture and the name, while the record says signed in.
    void ShowPlayer();
};

} // namespace qt
