/*
 * Animates a popup in two independent parts: the dimming image on the popup itself fades, while
 * the "Popup" child changes scale. Either part may be absent, and the callback then still runs.
 * Tweens on a part are killed before it is animated anew, so quick show and hide calls do not
 * fight over it.
 */
#include "presentation/UIHelper.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/TweenExt.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"

namespace qt {

namespace {
// Growing and settling take 0.07 + 0.03 = 0.1 seconds, the same as popupDuration, so the body and
// the fade end together.
constexpr float GrowSeconds = 0.07f;
constexpr float SettleSeconds = 0.03f;

// Looks at direct children only; a "Popup" nested deeper is not found.
Transform* Body(GameObject* popup) {
    for (Transform* child : popup->transform()->children())
        if (child->gameObject()->name == "Popup") return child;
    return nullptr;
}
} // namespace

void UIHelper::SetSprite(Button* button, std::shared_ptr<Sprite> sprite) {
    if (!button) return;
    if (auto* image = button->gameObject()->GetComponent<UIImage>()) image->sprite = std::move(sprite);
}

void UIHelper::ShowPopup(GameObject* popup, std::function<void()> callback) {
    if (!popup) return;
    // Passing true includes inactive buttons, which matters because the popup is normally still
    // hidden here.
    for (Button* button : popup->GetComponentsInChildren<Button>(true)) button->transform()->SetLocalScale(1);
    popup->SetActive(true);
    if (auto* image = popup->GetComponent<UIImage>()) {
        Tweens::Kill(image);
        TweenExt::DOFade(image, popupEndOpacity, popupDuration);
    }
    Transform* body = Body(popup);
    if (!body) {
        if (callback) callback();
        return;
    }
    Tweens::Kill(body);
    body->SetLocalScale(popupStartScale);
    Tweens::Sequence(body)
        ->Append(TweenExt::DOScale(body, popupEndScale, GrowSeconds))
        ->Append(TweenExt::DOScale(body, Vector2{1, 1}, SettleSeconds))
        ->AppendCallback([callback] {
            if (callback) callback();
        });
}

void UIHelper::HidePopup(GameObject* popup, std::function<void()> callback) {
    if (!popup) return;
    if (Transform* body = Body(popup)) {
        Tweens::Kill(body);
        body->SetLocalScale(0);
    }
    // The fade may outlast the popup, so the object is held by Ref; the callback runs even if it
    // was destroyed meanwhile.
    Ref<GameObject> target(popup);
    auto hide = [target, callback] {
        if (target) target->SetActive(false);
        if (callback) callback();
    };
    auto* image = popup->GetComponent<UIImage>();
    if (!image) {
        hide();
        return;
    }
    Tweens::Kill(image);
    TweenExt::DOFade(image, 0, popupDuration)->OnComplete(hide);
}

} // namespace qt
