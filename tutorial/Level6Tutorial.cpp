/*
 * Runs the booster lesson in two stages. Opening stops the root clock, shows the panel and, a
 * second later, plays one sequence that counts the gift into the coin counter and ends by showing
 * the arrow. From then on Update waits for the Toolkit lesson's flag, which is set elsewhere, and
 * closes the prompt without the slide-out that Next would play.
 */
#include "tutorial/Level6Tutorial.h"

#include "core/Global.h"
#include "core/Settings.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/tween/TweenExt.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "play/StatsManager.h"
#include "play/Toolkit.h"
#include "tutorial/TutorialPanel.h"

#include <cmath>

namespace qt {

namespace {
constexpr float MenuArrowRise = 85;  // canvas units above the middle of the hunter's button
} // namespace

bool Level6Tutorial::CanOpen() const { return GameObject::FindWithTag(Settings::MonsterTag) != nullptr; }

void Level6Tutorial::Open() {
    TutorialPanel::SetRootTimeScale(0);
    LevelPrompt::Open();
    // The text's fade ends after 0.5 s; the gift follows 0.5 s later.
    Ref<Level6Tutorial> self(this);
    Tweens::DelayedCall(this, 1, [self] {
        if (self) self->GiveCoins();
    });
}

// The steps run strictly one after another: with a counter and a text present, 0.5 s growing, 2 s
// counting, 0.5 s shrinking, then the coin arrow goes, the text slides out for 0.5 s and the arrow
// appears after 3.5 s in all. A missing counter or text only drops its own steps.
void Level6Tutorial::GiveCoins() {
    if (arrowCoin) arrowCoin->SetActive(true);
    Transform* counter = scoinText ? scoinText->transform() : nullptr;
    auto sequence = Tweens::Sequence(this);
    if (counter) sequence->Append(TweenExt::DOScale(counter, 1.5f, 0.5f));
    const int from = UserData::Instance().EarnScoin();
    // With 50 coins on record the tween runs from 50 to 250. Rounding matters because a cast alone
    // would cut 249.9 down to 249.
    sequence->Append(Tweens::Float(this, static_cast<float>(from), static_cast<float>(from + GiftCoins), 2, [](float value) {
                         StatsManager::Instance()->SetEarnScoin(static_cast<int>(std::lround(value)));
                     })->SetEase(Ease::OutSine));
    if (counter) sequence->Append(TweenExt::DOScale(counter, 1, 0.5f));
    Ref<Level6Tutorial> self(this);
    sequence->AppendCallback([self] {
        if (self && self->arrowCoin) self->arrowCoin->SetActive(false);
    });
    if (tutorialText)
        sequence->Append(TweenExt::DOLocalMove(tutorialText.get(), tutorialText->localPosition() + Vector2{SlideUnits(-7), 0}, 0.5f)
                             ->SetEase(Ease::InBack));
    sequence->AppendCallback([self] {
        if (self && self->arrow) self->arrow->SetActive(true);
    });
    // Makes the sequence ignore the time scale, so that it plays on while the game stands still.
    sequence->SetUpdate(true);
}

void Level6Tutorial::Update() {
    if (!isOpen()) return;
    if (LevelLesson::Done(Lesson::Toolkit)) {
        if (tutorial) tutorial->SetActive(false);
        Close();
        return;
    }
    // Looked up anew on each update while the prompt is open; the arrow is moved only while it is
    // active, so it follows the button wherever that is laid out.
    GameObject* tutorialRoot = GameObject::Find(ToolkitTutorial);
    GameObject* menuArrow = tutorialRoot ? Global::FindChild(tutorialRoot, "ArrowToolkitTutorial2") : nullptr;
    if (!menuArrow || !menuArrow->activeSelf()) return;
    for (Toolkit* toolkit : FindObjectsOfType<Toolkit>())
        if (toolkit->type == ToolkitType::TOOLKIT_MONSTER_HUNTER)
            menuArrow->transform()->SetPosition(toolkit->transform()->position() + Vector2{0, MenuArrowRise});
}

} // namespace qt
