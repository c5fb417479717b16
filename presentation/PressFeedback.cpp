/*
 * Scales the object to PressedScale while a pointer holds it and back to 1 on release, which takes
 * twice as long. The held_ flag makes sure that only a press is undone.
 */
#include "presentation/PressFeedback.h"

#include "engine/GameObject.h"
#include "engine/tween/TweenExt.h"
#include "engine/tween/Tweens.h"

namespace qt {

void PressFeedback::ScaleTo(float scale, float seconds) {
    Tweens::Kill(transform());
    TweenExt::DOScale(transform(), scale, seconds)->SetEase(Ease::OutSine);
}

void PressFeedback::OnPointerDown(PointerEventData& /*eventData*/) {
    held_ = true;
    ScaleTo(PressedScale, Seconds);
}

void PressFeedback::OnPointerUp(PointerEventData& /*eventData*/) {
    if (!held_) return;
    held_ = false;
    ScaleTo(1, Seconds * 2);
}

void PressFeedback::OnDisable() {
    if (!held_) return;
    held_ = false;
    // An object disabled mid-press is reset at once, so it does not reappear pressed.
    Tweens::Kill(transform());
    transform()->SetLocalScale(1);
}

} // namespace qt
