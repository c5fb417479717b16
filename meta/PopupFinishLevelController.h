#pragma once
// The finish popup of a won level: the stars and score of the attempt, and the food eaten turned
// into coins. After 1.5 s the food figure counts up to the food eaten, then back down while the
// coin figure counts up to the reward and the balance is credited with it step by step; then the
// two buttons pop in.
//
// The reward is food × chapter (chapter 1 for levels 1–25, 2 for 26–50, 3 beyond): the coin
// figure shows it and the record is credited with it, so what the player sees is what is added.

#include "engine/Object.h"
#include "engine/render/Sprite.h"
#include "meta/PopupAnim.h"

#include <memory>

namespace qt {

class Text;
class UIImage;

class PopupFinishLevelController : public PopupAnim {
public:
    /// Seconds before the food figure starts counting.
    static constexpr float CountDelay = 1.5f;
    /// The text that shows the chapter's multiplier beside the coins.
    static constexpr const char* XcoinText = "XcoinText";

    /// Holds the star pictures "StarUI1" to "StarUI3".
    Ref<GameObject> starUIs;
    Ref<Text> scoreValue;
    /// The share button and the button back to the map; they appear when the count is over.
    Ref<GameObject> replay, next;
    Ref<Text> food, scoins;
    /// The food picture, in the look of the level's chapter.
    Ref<UIImage> foodIcon;
    std::shared_ptr<Sprite> foodChap1, foodChap2, foodChap3;
    /// The food figure on display.
    int foodNum = 0;
    int currentChapter = 1;

    /// The coins a won level gives: food eaten × the level's chapter.
    static int Reward(int foodEaten, int chapter) { return foodEaten * chapter; }
    /// The chapter of a level: 1 up to 25, 2 up to 50, 3 beyond.
    static int ChapterOf(int level);

    /// Once: back to the map through the fade panel, and close.
    void NextLevelBtn();
    /// The share offer of the platform kit; does not close the popup.
    void PlayAgainBtn();

    /// Shows the attempt's stars, opens, picks the chapter and starts the coin count.
    void OnEnable() override;
    /// A count cut short still credits the whole reward.
    void OnDisable() override;
    /// The score and the food figure, while the level is completed; once the count is over the
    /// back key goes on like NextLevelBtn.
    void Update() override;

private:
    void CheckChapter();
    void ConvertCoin();
    void SetFoodNum(float value);
    /// Credits the balance up to `earned` (rounded), once per new value.
    void SetEarned(float earned);
    void ShowButtons();

    /// EarnScoin when the popup opened, and the reward being credited.
    int earnAtOpen_ = 0;
    int reward_ = 0;
    int credited_ = 0;
    bool crediting_ = false;
};

} // namespace qt
