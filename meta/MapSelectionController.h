#pragma once
// The map scene "MapSelect", the hub between levels: one sprite button per shipped level along a
// long vertical map, the stars won on each, and, when the player comes back from a level, its
// outcome: new stars light up one by one with a sound and a burst while the coin display counts
// up ten coins per star, and a newly opened level is revealed with an unlock effect and pressed by
// itself 1.5 s later. The map scrolls to the level of interest; dragging it or turning the mouse
// wheel scrolls it too, and the world camera follows (CameraMovement).
//
// Its state between visits lives in MapManager (currentLevelPlayed, currentLevelStar,
// isNewLevelUnlock, lastLevelPos).

#include "engine/Behaviour.h"
#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "engine/render/Sprite.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qt {

class CameraMovement;
class NonCanvasButton;
class RectTransform;
class ScrollRect;
class Text;

class MapSelectionController : public Behaviour {
public:
    /// Levels up to this one are on the first screen: the map scrolls only for later ones.
    static constexpr int ScrollFromLevel = 6;
    /// Seconds between one star of an animation and the next.
    static constexpr float StarStep = 0.5f;
    /// Seconds a replay's star-gain animation waits before its first new star.
    static constexpr float GainDelay = 1;
    /// Unscaled seconds between a level's unlock effect and its automatic press.
    static constexpr float PressDelay = 1.5f;
    /// Coins per newly won star.
    static constexpr int CoinsPerStar = 10;
    /// A button's world y turned into the content's anchored y: y / ScrollFactor + ScrollOffset.
    static constexpr float ScrollFactor = -0.0099753095f;
    static constexpr float ScrollOffset = 4050;
    /// Canvas units the map moves per notch of the mouse wheel.
    static constexpr float WheelStep = 160;

    /// A friend shown on a level's button: the name and the picture's address.
    struct FriendOnMap {
        std::string name;
        std::string avatar;
    };

    /// The coin display, pulsed during a count-up.
    Ref<Text> coinText;
    /// The scrolled content; its anchored position is the scroll position.
    Ref<RectTransform> mapContentPanel;
    /// The scroll view that drags the content.
    Ref<ScrollRect> mapScroll;
    /// The lit star put on a button's star slots.
    std::shared_ptr<Sprite> starUI;
    /// The chapter unlock buttons (sprite buttons), and the prices written by them, shown with them.
    Ref<GameObject> unlockChapter2, unlockChapter3;
    Ref<GameObject> unlockChapter2Price, unlockChapter3Price;
    /// Template of the burst where a star lights up.
    std::string starMapSelectionEffect;
    /// One object per level; element i is level i + 1, with its sprite button as child "MapButton".
    std::vector<Ref<GameObject>> _mapsBtnList;
    /// Templates of the unlock effect of a newly opened level in chapter 1, 2 and 3.
    std::string chapter1UnlockPref, chapter2UnlockPref, chapter3UnlockPref;

    /// Level entries in the record when the buttons were last set up.
    int passedLevels() const { return _passedLevels; }

    void ShowScoresLeaderboard();
    void OpenPopupShowSkin();
    void OpenPopupStats();
    void OpenPopupSuggestCoin();
    void OpenPopupSuggestEnergy();
    void OpenSetting();
    /// Unlocks the next chapter for Settings::UnlockChapterPrice coins, after asking.
    void UnlockChapter2();
    void UnlockChapter3();

    /// Sets up the buttons, stars, scroll position and the animations of a finished level.
    void SettingLevelBtn();
    /// Asks the server which levels the player's friends have reached, and shows them.
    void GetFriendHightestLevel();
    /// Signs in through the server with the busy indicator; on success the map (when one is
    /// open), its friends and the figures follow the record the sign-in replaced, then
    /// `callback` runs. Every sign-in button of the game goes through here.
    static void LoginFB(std::function<void()> callback = {});
    /// The hook for the server's answer: fills the avatar slots of `level` with up to three
    /// friends, in order; more than three, or a level not on the map, shows none.
    void ShowFriends(int level, const std::vector<FriendOnMap>& friends);
    /// Scrolls the map to a level's button in 1 s, the camera following.
    void GoToBtn(GameObject* btn);

    /// The "MapButton" sprite button of a level (from 1), or nullptr.
    NonCanvasButton* MapButtonOf(int level) const;
    /// The allowed anchored y of the content, from the top of the map (min) to its bottom (max).
    std::pair<float, float> ScrollRange() const;

    /// Switches every button off, sets them up, asks for friends.
    void Start() override;
    /// The back key asks before leaving; the mouse wheel scrolls.
    void Update() override;

private:
    /// `picture` scaled to the width of the sprite it replaces.
    static std::shared_ptr<Sprite> FittedTo(const std::shared_ptr<Sprite>& picture, const std::shared_ptr<Sprite>& place);
    static void SetStar(NonCanvasButton* mapBtn, int star, const std::shared_ptr<Sprite>& starUI);
    /// Lights one slot, the `rank`-th star of its animation (1 plays Star1 …).
    void LightStar(GameObject* mapBtn, int slot, int rank);
    /// A sequence that lights slots first..last one StarStep apart after `lead` seconds, with the
    /// coin count-up for them beginning with the last wait. Returns its length.
    float LightStars(GameObject* mapBtn, int first, int last, float lead);
    /// First-completion stars; returns the seconds they take.
    float SetStarAnimForPassedLevel(NonCanvasButton* mapBtn, int star);
    void AppendStarAnim(NonCanvasButton* mapBtn, int oldStar, int newStar);
    /// Coin count-up: the display swells, after `delay` the balance runs up CoinsPerStar per star, it shrinks.
    void AddScoinAnim(int amount, float delay);
    Coroutine UnlockLevel(Ref<NonCanvasButton> oldLevel, int starOldLevel, Ref<NonCanvasButton> levelBtn,
                          int hightestLevel);
    void UnlockChapter(int chapter);
    void SetContentY(float y);
    void ShowPrices();
    void CompleteTutorials(int hightestLevel);

    int _passedLevels = 0;
    Ref<CameraMovement> cameraMovement_;
};

} // namespace qt
