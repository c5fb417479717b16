/*
 * Plays the intro of the first tutorial scene as one tween sequence, with the game paused and the
 * tap prompt hidden until it completes. The goal watch and end panel come from the base
 * controller.
 */
#include "tutorial/TutorialScene1Controller.h"

#include "core/Common.h"
#include "engine/Component.h"
#include "engine/Fadeable.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/tween/TweenExt.h"
#include "engine/tween/Tweens.h"
#include "meta/PopupManager.h"

namespace qt {

namespace {
// Fadeable gives no transform here, so the cast crosses to the Component side of the same object;
// a null or non-component fadeable yields null and its text is skipped.
Transform* TransformOf(Fadeable* fadeable) {
    auto* component = dynamic_cast<Component*>(fadeable);
    return component ? component->transform() : nullptr;
}
} // namespace

void TutorialScene1Controller::Start() {
    TutorialSceneController::Start();
    // Stands for the analytics screen report, which the platform kit does not offer yet.
    Debug::Log("Analytics screen: Play Tutorial");
    ShowTextAnim();
}

void TutorialScene1Controller::ShowTextAnim() {
    // Tested before the pause is set, so a scene without an intro panel is not left paused.
    if (!tutorial || !bg) return;
    if (Common* common = Common::ForPlay()) common->isGamePause = true;
    // The prompt to tap waits for the end of the intro.
    PopupManager::Instance()->HideTapToPlay();
    tutorial->SetActive(true);
    auto sequence = Tweens::Sequence(this);
    sequence->Append(TweenExt::DOFade(bg, 0.85f, 0.5f));
    const float rises[3] = {150, 100, 50};
    Fadeable* texts[3] = {text1, text2, text3};
    for (int i = 0; i < 3; ++i) {
        Transform* t = TransformOf(texts[i]);
        if (!t) continue;
        sequence->Append(TweenExt::DOFade(texts[i], 1, 0.5f));
        sequence->AppendInterval(1);
        // Each text takes 3 s: 0.5 s fading in, 1 s standing, 1.5 s rising. With all three the
        // last rise ends at 9.5 s.
        sequence->Append(TweenExt::DOLocalMove(t, t->localPosition() + Vector2{0, rises[i]}, 1.5f));
    }
    sequence->AppendInterval(1);
    float delay = 0;
    // Taken once, after the closing interval, so the exits overlap: with three texts they start at
    // 10.5, 10.7 and 10.9 s.
    const float at = sequence->Duration();
    for (int i = 0; i < 3; ++i) {
        Transform* t = TransformOf(texts[i]);
        if (!t) continue;
        // From where its rise left it.
        sequence->Insert(at + delay, TweenExt::DOLocalMove(t, t->localPosition() + Vector2{500, rises[i]}, 1));
        delay += 0.2f;
    }
    sequence->Append(TweenExt::DOFade(bg, 0, 0.5f));
    Ref<TutorialScene1Controller> self(this);
    sequence->SetUpdate(true)->OnComplete([self] {
        if (!self) return;
        if (self->tutorial) self->tutorial->SetActive(false);
        if (Common* common = Common::ForPlay()) common->isGamePause = false;
        PopupManager::Instance()->ShowTapToPlay();
    });
}

} // namespace qt
