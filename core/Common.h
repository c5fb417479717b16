#pragma once
// The play state of the running level scene. Almost every level object reads it; the level
// manager resets it on restart.

#include "engine/Behaviour.h"

namespace qt {

class Common : public Behaviour {
public:
    /// The registered instance of the running scene, or nullptr.
    static Common* ShareInstance();
    /// The same, for code that only works inside a level: without a run state it logs once (until a
    /// scene brings one) and gives nullptr, and the caller does nothing.
    static Common* ForPlay();

    bool isFreeStyleTutorial = false;
    bool isGameStart = false;
    int life = 0;
    float snakeSpeed = 10;
    bool isTurnRight = true;
    bool isSnakeGoOut = false;
    bool isCantMove = false;
    bool isGamePause = false;
    bool isMapCompleted = false;
    bool isInTussock = false;
    bool isTailReachedCorner = false;
    bool isFemaleTailReachedCorner = false;
    bool isEndPointOpening = false;
    bool isHoldSprint = false;
    bool isCurrentMapTutorial = false;
    bool isShowingTutorial = false;
    bool isGateTurning = false;
    bool isImmortal = false;
    bool isSurvivalSnake = false;
    int star = 0;
    int starfragments = 0;
    int score = 0;
    bool isHaveHelmet = false;
    int foodEat = 0;

    /// Registers as the shared instance unless a live one exists (the previous scene's has died).
    void Awake() override;
};

} // namespace qt
