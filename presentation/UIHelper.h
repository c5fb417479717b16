#pragma once
// Show and hide tweens for popups made of a dimming image and a child "Popup" (the dialog body),
// and a sprite setter for buttons.

#include "engine/Math.h"

#include <functional>
#include <memory>

namespace qt {

class Button;
class GameObject;
class Sprite;

struct UIHelper {
    static inline const Vector2 popupStartScale{0.5f, 0.5f};
    static inline const Vector2 popupEndScale{1.1f, 1.1f};
    static constexpr float popupEndOpacity = 0.8f;
    static constexpr float popupDuration = 0.1f;

    /// Puts `sprite` on the button's image, when it has one.
    static void SetSprite(Button* button, std::shared_ptr<Sprite> sprite);
    /// Shows `popup`: its buttons at scale 1, its image fading to 0.8; its "Popup" child grows from
    /// 0.5 past 1.1 to 1, and `callback` (optional) runs at the end (at once without that child).
    static void ShowPopup(GameObject* popup, std::function<void()> callback = {});
    /// Hides `popup`: its "Popup" child at scale 0 at once, its image fading out, then hidden and
    /// `callback` (optional).
    static void HidePopup(GameObject* popup, std::function<void()> callback = {});
};

} // namespace qt
