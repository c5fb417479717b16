/*
 * Carries a prompt from zone entry to completion. OnTriggerEnter2D checks the rules and CanOpen,
 * Open pauses the game and fades the panel in, Next starts the slide-out, and its callback reaches
 * Close, which undoes the pause and calls the Closed hook. The open_ and closing_ flags keep these
 * steps from overlapping. A subclass that overrides Open has to call the base version, since the
 * flags and the pause are set there.
 */
#include "tutorial/LevelPrompt.h"

#include "core/Common.h"
#include "core/Settings.h"
#include "core/UserData.h"
#include "engine/Fadeable.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/TweenExt.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "tutorial/TutorialPanel.h"

namespace qt {

namespace {
// An image wins over a text on the same object; the result is null when the part is null or has
// neither.
Fadeable* FadeableOf(Transform* part) {
    if (!part) return nullptr;
    if (auto* image = part->gameObject()->GetComponent<UIImage>()) return image;
    return part->gameObject()->GetComponent<Text>();
}
} // namespace

// SlideDistance corresponds to 7 world units, so a slide of 5 gives five sevenths of it and -7 the
// full distance to the left.
float LevelPrompt::SlideUnits(float worldUnits) { return TutorialPanel::SlideDistance / 7 * worldUnits; }

void LevelPrompt::ShowPauseButton(bool show) {
    GameObject* button = GameObject::FindWithTag("MenuButton");
    if (!button) return;
    for (UIImage* image : button->GetComponentsInChildren<UIImage>(true)) image->SetEnabled(show); // with its icon
}

void LevelPrompt::Start() { LevelLesson::Prepare(rules_.lesson, rules_.wasPlayedAtStart); }

void LevelPrompt::OnTriggerEnter2D(Collider2D* other) {
    // Only the snake's head counts, not its body, and an open prompt ignores further entries.
    if (other->gameObject()->name != Settings::SnakeHead || open_) return;
    if (rules_.once && isShowed) return;
    const Common* common = Common::ShareInstance();
    switch (rules_.entry) {
    case Entry::Always: break;
    case Entry::WhileLevelOneLessonDue:
        if (UserData::Instance().WasPlayedTutorial()) return;
        break;
    case Entry::WhileMapLessonDue:
        if (!common || !common->isCurrentMapTutorial) return;
        break;
    }
    // Asked last, so an override may search the scene without doing so for entries the rules
    // already turn away.
    if (!CanOpen()) return;
    Open();
}

void LevelPrompt::Open() {
    isShowed = true;
    open_ = true;
    // Left true by the previous slide-out; without this a reopened prompt would ignore its next
    // button.
    closing_ = false;
    if (rules_.stopsSnake)
        if (Common* common = Common::ForPlay()) common->isGamePause = true;
    if (tutorial) tutorial->SetActive(true);
    if (highlight) highlight->SetActive(true);
    // This fade and those of FadeIn ignore the time scale, as a subclass may have stopped the
    // clocks before opening.
    if (bg && rules_.backdrop > 0) TweenExt::DOFade(bg, rules_.backdrop, 0.5f)->SetUpdate(true);
    FadeIn();
    if (rules_.hidesPauseButton) ShowPauseButton(false);
}

void LevelPrompt::FadeIn() {
    if (Fadeable* text = FadeableOf(tutorialText.get())) TweenExt::DOFade(text, 1, 0.5f)->SetUpdate(true);
    if (Fadeable* button = FadeableOf(nextBtn.get())) TweenExt::DOFade(button, 1, 0.5f)->SetDelay(0.5f)->SetUpdate(true);
}

std::vector<Transform*> LevelPrompt::SlidingParts() const { return {tutorialText.get(), nextBtn.get()}; }

void LevelPrompt::Next() {
    // A second press during the slide-out is dropped; otherwise the parts would slide twice and
    // Close would run twice.
    if (!open_ || closing_) return;
    closing_ = true;
    // The slide-out may outlast this prompt, for instance when the scene changes, so the callback
    // checks the reference first.
    Ref<LevelPrompt> self(this);
    TutorialPanel::SlideOut(SlidingParts(), SlideUnits(rules_.slide), bg, [self] {
        if (self) self->Close();
    });
}

void LevelPrompt::Close() {
    open_ = false;
    if (rules_.stopsSnake)
        if (Common* common = Common::ForPlay()) common->isGamePause = false;
    if (tutorial) tutorial->SetActive(false);
    if (highlight) highlight->SetActive(false);
    if (rules_.hidesPauseButton) ShowPauseButton(true);
    // Undoes the slide by the same distance and makes the parts transparent again, so the next
    // opening can fade them in from nothing.
    if (rules_.resetForReuse) {
        const float back = SlideUnits(rules_.slide);
        for (Transform* part : SlidingParts()) {
            TutorialPanel::PutBack(part, back);
            if (Fadeable* fade = FadeableOf(part)) fade->SetAlpha(0);
        }
    }
    // Runs last, when the panel is hidden and the pause lifted, so an override may change either
    // without being overwritten.
    Closed();
}

// With endsMapLesson false, other prompts of this level that wait for the map lesson can still
// open. Setting WasPlayedTutorial in either case shuts those that wait for the level-one lesson.
void LevelPrompt::CompleteLesson(bool endsMapLesson) {
    if (endsMapLesson)
        if (Common* common = Common::ForPlay()) common->isCurrentMapTutorial = false;
    LevelLesson::SetDone(rules_.lesson);
    UserData& user = UserData::Instance();
    user.SetWasPlayedTutorial(true);
    user.Save();
}

} // namespace qt
