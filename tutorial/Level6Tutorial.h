#pragma once
// The booster lesson: play stops, the player is given 200 coins, and arrows lead through the pause
// menu to the monster hunter, whose confirmation completes the lesson.

#include "tutorial/LevelPrompt.h"

namespace qt {

class Text;

class Level6Tutorial : public LevelPrompt {
public:
    static constexpr int GiftCoins = 200;
    /// The scene object whose arrows the pause menu and the booster buttons lead on with.
    static constexpr const char* ToolkitTutorial = "ToolkitTutorial";

    Level6Tutorial() : LevelPrompt({.lesson = Lesson::Toolkit, .once = true}) {}

    /// The coin counter of the HUD.
    Ref<Text> scoinText;
    /// Points at the pause button (the "ArrowToolkitTutorial" of "ToolkitTutorial").
    Ref<GameObject> arrow;
    /// Points at the coin counter while the gift is counted.
    Ref<GameObject> arrowCoin;

    /// Keeps the menu's arrow on the monster hunter's button and hides the panel once the lesson is done.
    void Update() override;

protected:
    bool CanOpen() const override;
    void Open() override;

private:
    void GiveCoins();
};

} // namespace qt
