#pragma once
// The HUD of a level scene: the score and coin texts, the sprint control, and the in-level menu
// that pauses the level, darkens it, lights up the valuable pickups and shows the boosters.
//
// Sprint raises the "Snake" clock to 2 (the snake then moves four times as fast) and scores ten
// points each physics step while held. Pausing sets the "Root" clock, parent of "Snake" and
// "Monster", to 0.

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/render/Sprite.h"

#include <memory>

namespace qt {

class Text;
class UIImage;

class GUIController : public Behaviour {
public:
    /// Alpha the backdrop fades to, and the seconds of its fades.
    static constexpr float BackdropAlpha = 0.7f;
    static constexpr float BackdropFadeTime = 0.5f;
    /// The "Snake" clock's target while sprinting, and the real seconds per unit of change there
    /// and back.
    static constexpr float SprintTimeScale = 2;
    static constexpr float SprintUpSeconds = 1.5f;
    static constexpr float SprintDownSeconds = 0.5f;
    /// The menu panel grows from this scale to its own in these seconds as it opens.
    static constexpr float MenuPopInScale = 0.85f;
    static constexpr float MenuPopInSeconds = 0.3f;

    /// The score display; found by name "ScoreText" when not set.
    Ref<Text> scoreText;
    /// The coin display; found by name "ScoinText" when not set. Optional.
    Ref<Text> scoinText;
    /// The picture of the menu button that shows whether the menu is open; the image of the
    /// object "MenuButton" when not set.
    Ref<UIImage> menuImage;
    /// The menu button's picture while the menu is closed and while it is open.
    std::shared_ptr<Sprite> menuDefault, menuClicked;
    /// Two buttons of the HUD that stay hidden during play (not interactable, fully transparent).
    Ref<GameObject> exitButton, mapButton;
    /// The menu's own panel (resume, home ...): it pops in while the menu is open. Optional.
    Ref<GameObject> menuPanel;
    /// The in-level menu is open.
    bool isMenuShowed = false;

    /// Starts sprinting, once the snake is going and neither dead nor held by a turning gate.
    void Sprint();
    /// Stops sprinting.
    void Slower();
    /// Opens or closes the in-level menu; nothing while a gate turns.
    void OnButtonMenu();
    /// Play runs again: "Root" back to 1, not paused.
    static void ResumeGame();
    /// Play stands still: "Root" at 0, paused.
    static void PauseGame();
    /// The settings button: an interstitial when one is due, then the settings popup.
    void OpenSetting();
    /// The coin button: pauses and opens the coin popup in its get-coins form.
    void OpenPopupXcoin();
    /// One more life on the counter while it is at most 2.
    void AddLife();
    /// Completes the level at once.
    void FinishThisLevel();
    /// Removes and re-creates the pickup highlights.
    void RecheckHighlight();

    /// Finds the texts and the menu picture when not set; hides the exit and map buttons and marks
    /// the menu closed (not in tutorial scenes).
    void Start() override;
    /// Writes the score and the coin balance; ends a sprint once no finger is down.
    void Update() override;
    /// The sprint score of one physics step.
    void FixedUpdate() override;

private:
    void ShowMenuPanel(bool show);
    void ShowBackdrop();
    void HideBackdrop();
    /// One highlight from the pool on each star, uneaten reverse food, fragment and helmet.
    void ShowHighlights();
    void RemoveHighlights();
    /// Moves the booster tutorial's hint from the menu button to the boosters.
    void AdvanceToolkitTutorial();
    void SetSprintEffect(bool on);
};

} // namespace qt
