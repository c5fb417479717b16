/*
 * Closes level 3's lesson with two ways out. Completing runs the base prompt's slide-out, after
 * which Closed writes the flags to the player record and saves it; playing again reloads the
 * active scene and writes nothing.
 */
#include "tutorial/Level3Tutorial3.h"

#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/tween/TweenExt.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace qt {

void Level3Tutorial3::FadeIn() {
    if (auto* text = tutorialText ? tutorialText->gameObject()->GetComponent<Text>() : nullptr)
        TweenExt::DOFade(text, 1, 0.5f)->SetUpdate(true);
    // The buttons follow the text one after the other: the first fades in from 0.5 to 1 s, the
    // second from 0.7 to 1.2 s.
    const std::pair<Transform*, float> buttons[] = {{completeBtn.get(), 0.5f}, {playAgainBtn.get(), 0.7f}};
    for (auto [button, delay] : buttons)
        if (auto* image = button ? button->gameObject()->GetComponent<UIImage>() : nullptr)
            TweenExt::DOFade(image, 1, 0.5f)->SetDelay(delay)->SetUpdate(true);
}

std::vector<Transform*> Level3Tutorial3::SlidingParts() const {
    return {tutorialText.get(), completeBtn.get(), playAgainBtn.get()};
}

// The qualified call is needed: Next is overridden here to call Complete, so a plain Next() would
// recurse without end.
void Level3Tutorial3::Complete() { LevelPrompt::Next(); }

void Level3Tutorial3::Closed() {
    UserData& user = UserData::Instance();
    user.SetCompleteTutorialPhase1(true);
    user.SetWasPlayedTutorial(true);
    user.SetWasShowDied(true);
    user.Save();
}

void Level3Tutorial3::PlayAgain() {
    if (!isOpen()) return;
    SceneManager::LoadScene(SceneManager::GetActiveScene().name);
}

} // namespace qt
