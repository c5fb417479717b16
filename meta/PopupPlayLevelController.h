#pragma once
// The play popup of a level button: the level's number, its best score and stars, and Play,
// which starts the level through the fade panel. Starting a level costs one energy (a won level
// gives it back); without energy, Play offers the energy popup instead.

#include "engine/Object.h"
#include "meta/PopupAnim.h"

namespace qt {

class Text;

class PopupPlayLevelController : public PopupAnim {
public:
    /// Energy a start of a level takes.
    static constexpr int EnergyCost = 1;

    Ref<Text> _levelText;
    /// Holds the star pictures "StarUI1" to "StarUI3".
    Ref<GameObject> starUIs;
    Ref<Text> scoreValue;
    /// Stars stored for the level shown.
    int currentStar = 0;

    int currentLevel() const { return _currentLevel; }
    /// "关卡 N", and the level's stored score and stars (0 and none without an entry).
    void SetLevelText(int level);
    /// Spends the energy and loads "Level" + N through the fade panel, remembering the level and
    /// its stars; without enough energy opens the energy popup and stays.
    void PlayBtn();
    /// Once: closes. Also the back key.
    void CloseBtn();
    /// A button of the popup pressed.
    void OnButtonPressed();

    void Update() override;

private:
    int _currentLevel = 0;
};

} // namespace qt
