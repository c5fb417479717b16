/*
 * Opens and closes popups by tweening three named children together. Opening and closing both look
 * the parts up afresh and stop earlier tweens before starting their own, so one can interrupt the
 * other. Hiding or destroying the popup waits for the end of the close sequence, and OnEnable
 * resets the flags for the next opening.
 */
#include "meta/PopupAnim.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/tween/TweenExt.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIImage.h"
#include "meta/PopupManager.h"

namespace qt {

namespace {
/// The three animated parts, or all null when one is missing.
struct Parts {
    UIImage* bg = nullptr;
    Transform* popup = nullptr;
    Transform* title = nullptr;
    explicit operator bool() const { return bg && popup && title; }
};

// Searches direct children only and returns the first match, so the three parts must sit
// immediately under the popup's object.
Transform* Child(GameObject* parent, const char* name) {
    for (Transform* child : parent->transform()->children())
        if (child->gameObject()->name == name) return child;
    return nullptr;
}

Parts FindParts(GameObject* parent) {
    Parts parts;
    Transform* bg = Child(parent, "BG");
    parts.bg = bg ? bg->gameObject()->GetComponent<UIImage>() : nullptr;
    parts.popup = Child(parent, "Popup");
    parts.title = Child(parent, "Title");
    // All or nothing: with one part missing the result is empty, so callers test it once and then
    // use the three pointers unchecked.
    return parts.bg && parts.popup && parts.title ? parts : Parts{};
}

/// Stops what an earlier open or close still animates.
void KillTweens(const Parts& parts) {
    Tweens::Kill(parts.bg);
    Tweens::Kill(parts.popup);
    Tweens::Kill(parts.title);
}
} // namespace

void PopupAnim::OpenPopup(GameObject* parent) {
    if (!parent) return;
    // 1.
    parent->SetActive(true);
    // 2. Without its parts the popup just shows.
    Parts parts = FindParts(parent);
    if (!parts) return;
    // Activating the popup may already have started this animation through OnEnable; stopping it
    // here leaves a single set of tweens running.
    KillTweens(parts);
    // 3.
    parts.bg->SetAlpha(0);
    parts.popup->SetLocalScale(0);
    parts.title->SetLocalScale(0);
    // 4. Three tweens starting together.
    Tweens::Sequence(parts.popup)
        ->Join(TweenExt::DOScale(parts.popup, 1, 0.4f)->SetEase(Ease::OutBack))
        ->Join(TweenExt::DOFade(parts.bg, BackgroundAlpha, 0.5f))
        ->Join(TweenExt::DOScale(parts.title, 1, 0.3f)->SetEase(Ease::OutBack)->SetDelay(0.3f));
}

void PopupAnim::OnEnable() {
    isBtnClicked = false;
    isClosing_ = false;
    OpenPopup(gameObject());
}

void PopupAnim::CloseAnimation(GameObject* parent, std::function<void()> done) {
    if (!parent) return;
    isClosing_ = true;
    Parts parts = FindParts(parent);
    if (!parts) {
        // Called without a check, so `done` must not be empty; both callers pass a lambda.
        done();
        return;
    }
    KillTweens(parts);
    // The title shrinks from 0 to 0.2 s, the body from 0.2 to 0.5 s, and the background fades
    // throughout, which adds up to CloseSeconds.
    Tweens::Sequence(parts.popup)
        ->Join(TweenExt::DOScale(parts.title, 0, 0.2f)->SetEase(Ease::InBack))
        ->Join(TweenExt::DOFade(parts.bg, 0, 0.5f))
        ->Join(TweenExt::DOScale(parts.popup, 0, 0.3f)->SetEase(Ease::InBack)->SetDelay(0.2f))
        ->OnComplete(std::move(done));
}

void PopupAnim::DeactivePopupAnim(GameObject* parent, std::function<void()> callback) {
    // The Ref is tested again at the end because the popup may be destroyed while the animation
    // runs; `callback` runs even then.
    Ref<GameObject> popup(parent);
    CloseAnimation(parent, [popup, callback = std::move(callback)] {
        if (popup) popup->SetActive(false);
        if (callback) callback();
    });
}

void PopupAnim::DestroyPopupAnim(GameObject* parent) {
    Ref<GameObject> popup(parent);
    CloseAnimation(parent, [popup] {
        if (popup) Object::Destroy(popup.get());
    });
}

bool PopupAnim::CloseOnce(const std::function<void()>& callback) {
    if (!TakeClick()) return false;
    // Runs before the animation starts, unlike a callback handed to DeactivePopupAnim, which waits
    // for its end.
    if (callback) callback();
    DeactivePopupAnim(gameObject());
    return true;
}

bool PopupAnim::BackKeyPressed() const {
    if (!Input::GetKeyDown(KeyCode::Escape)) return false;
    PopupManager* manager = PopupManager::IsActive() ? PopupManager::Instance() : nullptr;
    return manager && manager->TopPopup() == this;
}

} // namespace qt
