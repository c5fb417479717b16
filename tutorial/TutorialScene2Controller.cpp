/*
 * Runs three panels of the reverse-food scene: the opening one from Start, the explanation
 * requested by the highlight zone, and the tooltip that Update opens once the snake cannot move.
 * The first two pause the game and slide out on their own button, with the pause lifted in the
 * callback. The tooltip is simply switched on and off. Each sliding panel has its own closing
 * flag.
 */
#include "tutorial/TutorialScene2Controller.h"

#include "core/Common.h"
#include "engine/Fadeable.h"
#include "engine/GameObject.h"
#include "engine/tween/TweenExt.h"
#include "engine/tween/Tweens.h"
#include "meta/PopupManager.h"
#include "tutorial/GameManagerTutorial.h"
#include "tutorial/TutorialPanel.h"

namespace qt {

namespace {
void SetPause(bool pause) {
    if (Common* common = Common::ForPlay()) common->isGamePause = pause;
}
} // namespace

void TutorialScene2Controller::Start() {
    TutorialSceneController::Start();
    ShowTutorial2();
}

void TutorialScene2Controller::Update() {
    TutorialSceneController::Update();
    Common* common = Common::ForPlay();
    // `isShowTooltip` stays set after the tooltip closes, so a snake that still cannot move does
    // not reopen it on the next frame.
    if (common && common->isCantMove && !isShowTooltip) OpenTooltip();
}

void TutorialScene2Controller::OpenTooltip() {
    if (isShowTooltip) return;
    isShowTooltip = true;
    TutorialPanel::Show(tutorial.get(), TutorialPanel::FadeableChild(tutorial.get(), "BG"), 0.85f);
    PopupManager::Instance()->HideTapToReturn();
    TutorialPanel::Pulse(TutorialPanel::Child(tutorial.get(), "Btn"), 1);
}

void TutorialScene2Controller::CloseTooltip() {
    // Without an open tooltip the call does nothing, so the return prompt is not brought up by a
    // stray press.
    if (!tutorial || !tutorial->activeSelf()) return;
    tutorial->SetActive(false);
    PopupManager::Instance()->ShowTapToReturn();
}

void TutorialScene2Controller::ShowHighlightReverse() {
    SetPause(true);
    if (tutorialComp) tutorialComp->SetActive(true);
    ShowReverseTutorial();
}

void TutorialScene2Controller::ShowReverseTutorial() {
    TutorialPanel::Show(tutorial2_1.get(), TutorialPanel::FadeableChild(tutorial2_1.get(), "BG"), 0.85f);
    if (Fadeable* button = TutorialPanel::FadeableChild(tutorial2_1.get(), "Btn")) {
        // The button starts invisible and fades in from 1 to 1.5 s; its pulse waits until 2 s, so
        // it does not grow while still appearing.
        button->SetAlpha(0);
        TweenExt::DOFade(button, 1, 0.5f)->SetDelay(1)->SetUpdate(true);
    }
    TutorialPanel::Pulse(TutorialPanel::Child(tutorial2_1.get(), "Btn"), 2);
}

void TutorialScene2Controller::Next() {
    // A press counts while the panel is active and not yet closing. The flag is not cleared
    // afterwards, so this panel slides out once per scene.
    if (closing_ || !tutorial2_1 || !tutorial2_1->activeSelf()) return;
    closing_ = true;
    Ref<TutorialScene2Controller> self(this);
    TutorialPanel::SlideOut({TutorialPanel::Child(tutorial2_1.get(), "Text"), TutorialPanel::Child(tutorial2_1.get(), "Btn")},
                            TutorialPanel::SlideDistance, TutorialPanel::FadeableChild(tutorial2_1.get(), "BG"), [self] {
                                // The controller can be gone by the time the slide ends, so its
                                // members are touched only after this test.
                                if (!self) return;
                                SetPause(false);
                                if (self->tutorial2_1) self->tutorial2_1->SetActive(false);
                                if (self->tutorialComp) self->tutorialComp->SetActive(false);
                                TutorialPanel::SetRootTimeScale(1);
                                // Set by the highlight zone on entry and cleared here, after the
                                // pause and both objects are gone.
                                if (Common* common = Common::ForPlay()) common->isShowingTutorial = false;
                            });
}

void TutorialScene2Controller::ShowTutorial2() {
    SetPause(true);
    PopupManager::Instance()->HideTapToPlay(); // Next2 shows it
    if (tutorial2) tutorial2->SetActive(true);
    if (tutorialCompoent) tutorialCompoent->SetActive(true);
    // The food is switched on before the refresh, so the manager finds it already active.
    if (reverseFood) reverseFood->SetActive(true);
    if (GameManagerTutorial* manager = Manager()) manager->RefreshReverseFoods();
    TutorialPanel::Show(tutorial2.get(), TutorialPanel::FadeableChild(tutorial2.get(), "BG"), 0.85f);
    TutorialPanel::Pulse(TutorialPanel::Child(tutorial2.get(), "Btn"), 3);
}

void TutorialScene2Controller::Next2() {
    if (closing2_ || !tutorial2 || !tutorial2->activeSelf()) return;
    closing2_ = true;
    Ref<TutorialScene2Controller> self(this);
    // The negative distance sends text and button 800 to the left, the opposite way to Next;
    // `tapTut` fades along with the backdrop.
    TutorialPanel::SlideOut({tutorialText2.get(), nextBtn2.get()}, -TutorialPanel::SlideDistance,
                            TutorialPanel::FadeableChild(tutorial2.get(), "BG"), [self] {
                                if (!self) return;
                                SetPause(false);
                                if (self->tutorial2) self->tutorial2->SetActive(false);
                                if (self->tutorialCompoent) self->tutorialCompoent->SetActive(false);
                                // Pairs with the hide in ShowTutorial2, and comes after the pause
                                // is lifted.
                                PopupManager::Instance()->ShowTapToPlay();
                            }, tapTut);
}

} // namespace qt
