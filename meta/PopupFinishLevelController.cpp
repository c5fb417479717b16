/*
 * Turns the food eaten in a won level into coins and plays the count as one tween sequence.
 * OnEnable picks the chapter before ConvertCoin, since the reward is computed from currentChapter.
 * ConvertCoin notes the balance at opening, and SetEarned then writes the rising balance to
 * StatsManager. crediting_ ties the parts together: while it is true the back key is held off, and
 * OnDisable knows it has to finish the credit.
 */
#include "meta/PopupFinishLevelController.h"

#include "core/Common.h"
#include "core/Global.h"
#include "core/Settings.h"
#include "core/UserData.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/tween/TweenExt.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "meta/StarUIs.h"
#include "play/MapManager.h"
#include "play/StatsManager.h"
#include "presentation/FadePanel.h"
#include "presentation/SoundManager.h"

#include <cmath>
#include <string>

namespace qt {

// Both tests are strict, so a boundary level stays in the lower chapter: 50 gives 2, 51 gives 3.
// The higher limit must be tested first, or level 51 would stop at 2.
int PopupFinishLevelController::ChapterOf(int level) {
    if (level > Settings::Chapter3Level) return 3;
    if (level > Settings::Chapter2Level) return 2;
    return 1;
}

void PopupFinishLevelController::OnEnable() {
    Common* common = Common::ShareInstance();
    StarUIs::Show(starUIs.get(), common ? common->star : 0);
    PopupAnim::OnEnable();
    CheckChapter();
    ConvertCoin();
}

void PopupFinishLevelController::CheckChapter() {
    currentChapter = ChapterOf(MapManager::Instance()->currentLevelPlayed);
    const std::shared_ptr<Sprite>* sprites[] = {&foodChap1, &foodChap2, &foodChap3};
    // ChapterOf returns 1 to 3, so the index stays within 0 to 2. A chapter without a sprite
    // leaves the icon's current picture.
    if (foodIcon && *sprites[currentChapter - 1]) foodIcon->sprite = *sprites[currentChapter - 1];
    if (GameObject* multiplier = Global::FindChild(gameObject(), XcoinText))
        if (auto* text = multiplier->GetComponent<Text>()) text->text = "x" + std::to_string(currentChapter);
}

void PopupFinishLevelController::SetFoodNum(float value) {
    foodNum = static_cast<int>(std::lround(value));
    if (food) food->text = std::to_string(foodNum);
}

void PopupFinishLevelController::SetEarned(float earned) {
    const int value = static_cast<int>(std::lround(earned));
    // The tween passes many fractions that round to the same coin, and those are dropped here. The
    // value passed on is the whole balance, not an increment.
    if (value == credited_) return;
    credited_ = value;
    StatsManager::Instance()->SetEarnScoin(value);
}

void PopupFinishLevelController::ConvertCoin() {
    Common* common = Common::ShareInstance();
    const int eaten = common ? common->foodEat : 0;
    // Starting credited_ at the opening balance means the first tween steps write nothing until a
    // full coin is reached.
    earnAtOpen_ = credited_ = UserData::Instance().EarnScoin();
    reward_ = Reward(eaten, currentChapter);
    crediting_ = true;
    foodNum = 0;
    if (food) food->text = "0";
    if (scoins) scoins->text = "0";
    for (const Ref<GameObject>& button : {replay, next})
        if (button) button->SetActive(false);

    Ref<PopupFinishLevelController> self(this);
    Transform* multiplier = nullptr;
    if (GameObject* go = Global::FindChild(gameObject(), XcoinText)) multiplier = go->transform();
    auto sequence = Tweens::Sequence(this);
    // 1-2. The food figure counts up.
    sequence->AppendInterval(CountDelay);
    sequence->Append(Tweens::Float(this, 0, static_cast<float>(eaten), 0.5f, [self](float v) {
                         if (self) self->SetFoodNum(v);
                     })->SetEase(Ease::OutSine));
    // 3.
    sequence->AppendInterval(0.5f);
    // 4. Food down, coins up, the balance credited, the multiplier swells.
    sequence->Append(Tweens::Float(this, static_cast<float>(eaten), 0, 0.5f, [self](float v) {
                         if (self) self->SetFoodNum(v);
                     })->SetEase(Ease::OutSine));
    sequence->Join(Tweens::Float(this, 0, static_cast<float>(reward_), 0.5f, [self](float v) {
                       if (self && self->scoins) self->scoins->text = std::to_string(std::lround(v));
                   })->SetEase(Ease::OutSine));
    // With a balance of 100 and 12 food eaten in chapter 2, the reward is 24 and this tween runs
    // from 100 to 124.
    const float from = static_cast<float>(earnAtOpen_), to = static_cast<float>(earnAtOpen_ + reward_);
    // At 1.5 s this is the longest of the joined tweens, so it decides when the buttons come.
    sequence->Join(Tweens::Float(this, from, to, 1.5f, [self](float v) {
                       if (self) self->SetEarned(v);
                   })->SetEase(Ease::OutSine));
    if (multiplier) sequence->Join(TweenExt::DOScale(multiplier, 1.5f, 0.5f));
    // 5. When all of it is over.
    sequence->AppendCallback([self] {
        if (!self) return;
        self->crediting_ = false;
        self->ShowButtons();
    });
    // Appended after the callback, so the buttons do not wait for the multiplier to shrink back.
    if (multiplier) sequence->Append(TweenExt::DOScale(multiplier, 1, 0.5f));
}

void PopupFinishLevelController::ShowButtons() {
    for (const Ref<GameObject>& button : {replay, next}) {
        if (!button) continue;
        // Scaled to zero before activation, so the button does not show at full size before it
        // pops in.
        button->transform()->SetLocalScale(0);
        button->SetActive(true);
        TweenExt::DOScale(button->transform(), 1, 0.5f)->SetEase(Ease::OutBack);
    }
}

void PopupFinishLevelController::OnDisable() {
    // The coins of the level are the player's even when the count is cut short.
    if (crediting_) {
        crediting_ = false;
        // Because SetEarned takes a total, coins already credited are not added twice: cut short
        // at 110 on the way from 100 to 124, it writes 124.
        SetEarned(static_cast<float>(earnAtOpen_ + reward_));
    }
    // Comes after the final credit; a tween left running could write a lower interim balance over
    // it.
    Tweens::Kill(this);
}

void PopupFinishLevelController::Update() {
    // The back key goes on, as the button does, once the buttons are there.
    if (!crediting_ && BackKeyPressed()) NextLevelBtn();
    Common* common = Common::ShareInstance();
    if (!common || !common->isMapCompleted) return;
    if (scoreValue) scoreValue->text = std::to_string(common->score);
    if (food) food->text = std::to_string(foodNum);
}

void PopupFinishLevelController::NextLevelBtn() {
    if (!TakeClick()) return;
    FadePanel::Instance()->LoadLevel(Settings::MapSelectScene);
    DeactivePopupAnim(gameObject());
    SoundManager::Instance()->PlaySound(SoundID::ButtonChangeScene, SoundType::Replace);
}

void PopupFinishLevelController::PlayAgainBtn() {
    if (isBtnClicked) return;
    // The platform kit's share sheet, with an empty title and text.
    Debug::Log("Share: the platform kit that shares is not in this build");
    SoundManager::Instance()->PlaySound(SoundID::ButtonOpen, SoundType::Replace);
}

} // namespace qt
