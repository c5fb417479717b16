/*
 * Opens and closes panels for the prompt zones and scene controllers. A caller runs Show, then
 * Pulse, and later SlideOut, which stops the pulse and gives control back through its callback,
 * where the caller hides the panel and lifts the pause. No state is kept between calls.
 */
#include "tutorial/TutorialPanel.h"

#include "core/Global.h"
#include "engine/GameObject.h"
#include "engine/timescale/Timekeeper.h"
#include "engine/tween/TweenExt.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace qt {

void TutorialPanel::Show(GameObject* panel, Fadeable* backdrop, float alpha) {
    if (panel) panel->SetActive(true);
    if (backdrop) TweenExt::DOFade(backdrop, alpha, 0.5f)->SetUpdate(true);
}

void TutorialPanel::Pulse(Transform* button, float delay) {
    if (!button) return;
    Ref<Transform> target(button);
    // The button may be destroyed during the delay, so the callback holds a Ref and tests it
    // first.
    Tweens::DelayedCall(button, delay, [target] {
        if (!target) return;
        // The scale is read when the pulse starts, so a button at 1 swings between 1 and 1.3.
        const Vector2 scale = target->localScale();
        TweenExt::DOScale(target.get(), scale + Vector2{0.3f, 0.3f}, 0.3f)->SetLoops(-1, LoopType::Yoyo)->SetUpdate(true);
    });
}

void TutorialPanel::SlideOut(const std::vector<Transform*>& parts, float dx, Fadeable* backdrop,
                             std::function<void()> done, Fadeable* alsoFade) {
    // The sequence is bound to the first part, so that one must exist; otherwise nothing runs,
    // `done` included. Later parts may be null and are skipped.
    if (parts.empty() || !parts.front()) return;
    for (Transform* part : parts)
        if (part) {
            Tweens::Kill(part); // the pulse
            // A pulse can be stopped at any size, so the scale is set back to 1 before the slide.
            part->SetLocalScale(1);
        }
    auto sequence = Tweens::Sequence(parts.front());
    float delay = 0;
    for (Transform* part : parts) {
        if (!part) continue;
        auto move = TweenExt::DOLocalMove(part, part->localPosition() + Vector2{dx, 0}, 0.5f)->SetEase(Ease::InBack);
        // With two parts the slides run from 0 to 0.5 s and 0.2 to 0.7 s; the backdrop then fades
        // until 1.2 s.
        sequence->Insert(delay, move);
        delay += 0.2f;
    }
    if (backdrop) sequence->Append(TweenExt::DOFade(backdrop, 0, 0.5f));
    if (alsoFade) sequence->Join(TweenExt::DOFade(alsoFade, 0, 0.5f));
    sequence->SetUpdate(true)->OnComplete(std::move(done));
}

// The move is relative: a part slid by 800 from x 100 to 900 returns to 100. Pass the same `dx` as
// the finished slide, and call it once per slide.
void TutorialPanel::PutBack(Transform* part, float dx) {
    if (!part) return;
    Tweens::Kill(part);
    part->SetLocalScale(1);
    part->SetLocalPosition(part->localPosition() - Vector2{dx, 0});
}

void TutorialPanel::SetRootTimeScale(float scale) {
    if (Timekeeper* keeper = Timekeeper::instance())
        if (GlobalClock* root = keeper->Clock("Root")) root->SetLocalTimeScale(scale);
}

Transform* TutorialPanel::Child(GameObject* panel, const char* name) {
    GameObject* child = panel ? Global::FindChild(panel, name) : nullptr;
    return child ? child->transform() : nullptr;
}

Fadeable* TutorialPanel::FadeableChild(GameObject* panel, const char* name) {
    GameObject* child = panel ? Global::FindChild(panel, name) : nullptr;
    if (!child) return nullptr;
    // An image wins over a text when the child has both.
    if (auto* image = child->GetComponent<UIImage>()) return image;
    return child->GetComponent<Text>();
}

} // namespace qt
