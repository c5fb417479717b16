#pragma once
// The manager of a tutorial scene: the level manager reduced for lessons. A death costs nothing
// and never ends the scene; the next tap puts the snake back at the start point while eaten food
// stays eaten. The scene's controllers open the end point when their goal is met.

#include "play/GameManager.h"

namespace qt {

class GameManagerTutorial : public GameManager {
public:
    /// The first tutorial manager created in the running scene, or nullptr.
    static GameManagerTutorial* Instance();

    /// Food, reverse food, stars and fragments of the scene, collected when it starts.
    std::vector<Ref<GameObject>> foods, reverseFoods;

    void ReduceLife();
    void ResetGame();
    void OpenEndPointCover();
    /// Collects the reverse food again (after the lesson has shown one).
    void RefreshReverseFoods();
    /// Every food of `tag` collected at the start has been eaten.
    bool AllEaten(const std::vector<Ref<GameObject>>& list) const;

    void Awake() override;
    void Start() override;
    void Update() override {}
    /// A scene after a tutorial starts with every clock at time scale 1.
    void OnDestroy() override;
};

} // namespace qt
