#pragma once
// The manager of the survival scene: an endless run with no start or end point and no lives. It
// builds the player's snake in the middle of the screen facing up; the walls and the snake's own
// body report a hit to it as to any level manager, and a hit ends the run: the end screen shows
// the score and the best survival score (kept in the preference store) and offers a replay,
// which goes through ResetGame. When no food finds a free spot any more, the run is won.

#include "play/GameManager.h"

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace qt {

class SurvivalFoodController;
class Text;

class GameManagerSurvival : public GameManager {
public:
    /// The first survival manager of the running scene, or nullptr.
    static GameManagerSurvival* Instance();

    /// Where the best survival score is kept.
    static constexpr const char* BestScoreKey = "SurvivalBestScore";
    /// The best survival score so far.
    static int BestScore();

    Ref<GameObject> midSegment;
    Ref<GameObject> lastSegment;
    /// The corner pieces frozen by StopCornerAnim and cleared by the next run.
    std::vector<Ref<GameObject>> snakeCornerList;
    /// Draws every random spot and count of the scene: seed it for a repeatable run.
    std::mt19937 random{std::random_device{}()};
    /// Called when a run ends: its score, the best score (this one included), and whether the
    /// board was full (won) rather than the snake hit.
    std::function<void(int score, int best, bool won)> onRunEnded;
    /// The score shown at the top of the screen.
    Ref<Text> scoreText;

    using GameManager::ReduceLife;
    /// The run is over: frozen snake and corners, the best score kept, the end screen.
    void ReduceLife(GameObject* diedHead) override;
    /// A new run: tap-to-play, no corners, the snake back to three pieces in the middle, fresh
    /// run state, every food at a new free spot, the end screen gone.
    void ResetGame() override;
    /// Finds the corner pieces now in the scene and stops their animations.
    void StopCornerAnim();
    /// A food found no free spot: the board is full and the run is won.
    void OnBoardFull();

    /// Builds the snake and shows the prompt to tap to play.
    void Start() override;
    /// Shows the score (there is no end point to open here).
    void Update() override;

private:
    /// Head at (0, 0.3) facing up, the two segments one spacing behind each other.
    void PlaceSnake();
    void EndRun(bool won);
    bool runOver_ = false;
    int shownScore_ = -1;
};

} // namespace qt
