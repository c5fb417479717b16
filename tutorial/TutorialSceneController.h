#pragma once
// What the three tutorial scene controllers share: the scene-start flags, the goal watch that opens
// the end point with a hint and an arrow, the end panel and its two buttons.

#include "engine/Behaviour.h"
#include "engine/Object.h"

#include <string>

namespace qt {

class Fadeable;
class GameManagerTutorial;
class GameObject;

class TutorialSceneController : public Behaviour {
public:
    Ref<GameManagerTutorial> gameManager;
    /// The hint panel shown when the end point opens, and its arrow to the end point.
    Ref<GameObject> goalHint, arrow;
    /// The panel shown at the end point, with a child "BG".
    Ref<GameObject> endPanel;
    bool btnClicked = false;

    /// The end point took the snake with the goal met.
    void OpenEndTutorial();
    /// End panel buttons; each acts once.
    void NextScene();
    void PlayAgain();

    void Start() override;
    void Update() override;

protected:
    /// The scene's goal: every food eaten ("Tutorial1", "Tutorial2") or every reverse food.
    virtual bool GoalMet() const;
    GameManagerTutorial* Manager() const;
};

} // namespace qt
