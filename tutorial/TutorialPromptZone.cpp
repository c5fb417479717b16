/*
 * Stops the snake at the zone and holds it until the panel's button has been pressed and the panel
 * has slid away. Entry sets the pause and tutorial flags, and the slide-out's callback clears
 * them. Subclasses hook in through Shown, AlsoFaded and Closed.
 */
#include "tutorial/TutorialPromptZone.h"

#include "core/Common.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "snake/MySnake.h"
#include "tutorial/TutorialPanel.h"

namespace qt {

void TutorialPromptZone::OnTriggerEnter2D(Collider2D* other) {
    if (isTriggered || other->gameObject()->name != Settings::SnakeHead) return;
    Common* common = Common::ForPlay();
    if (!common) return;
    // Set after the Common check, so an entry without Common does not use the zone up.
    isTriggered = true;
    common->isGamePause = true;
    common->isShowingTutorial = true;
    TutorialPanel::Show(tutorial.get(), bg, 0.85f);
    TutorialPanel::Pulse(nextBtn.get(), pulseDelay_);
    Shown();
}

void TutorialPromptZone::Next() {
    // `closing_` stays set, so repeated presses cannot start a second slide-out.
    if (!isTriggered || closing_) return;
    closing_ = true;
    Ref<TutorialPromptZone> self(this);
    TutorialPanel::SlideOut({tutorialText.get(), nextBtn.get()}, TutorialPanel::SlideDistance, bg, [self] {
        if (!self) return;
        if (Common* common = Common::ForPlay()) common->isGamePause = false;
        if (self->tutorial) self->tutorial->SetActive(false);
        TutorialPanel::SetRootTimeScale(1);
        if (Common* common = Common::ForPlay()) common->isShowingTutorial = false;
        // Runs last, when the pause is lifted and the panel hidden, so a subclass can show the
        // turning hint on a running game.
        self->Closed();
    }, AlsoFaded());
}

void TutorialPromptZone::ShowDirection() {
    GameObject* head = GameObject::Find(Settings::SnakeHead);
    if (auto* snake = head ? head->GetComponent<MySnake>() : nullptr) snake->ShowDirection();
}

} // namespace qt
