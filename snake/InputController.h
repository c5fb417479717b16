#pragma once
// Steering, on the snake's head: every tap turns the snake a quarter turn in the current sense.
// The first tap of a life starts the snake, a tap on a dead snake restarts the life, and taps that
// come too soon after the previous turn are queued (one at most) and made once the gap has passed.

#include "engine/Behaviour.h"

namespace qt {

class MySnake;

class InputController : public Behaviour {
public:
    /// Game time of the last turn made through this controller.
    float lastClickTime = 0;
    /// Least seconds between two turns.
    float timePerClick = 0.4f;
    /// Least seconds between an action (a teleport) and a turn.
    float timePerAction = 0.4f;
    /// Game time of the last such action.
    float lastDoActionTime = 0;
    /// The head's snake controller, taken from the same object when the controller starts.
    Ref<MySnake> snake;
    /// A tap turn is queued.
    bool isWaitToTurn = false;
    /// A turn-tile turn is queued.
    bool isWaitTurnDirection = false;
    /// The sense of the queued turn-tile turn (true = right).
    bool isTurnRightNext = false;

    /// Turns the snake in the current sense.
    void SnakeTurn();
    /// A turn in the given sense (turn tiles): made now when the gate is open, else queued.
    void TurnDirection(bool isRight);

    void Start() override;
    /// Carries out queued turns, then reads the taps of this frame.
    void Update() override;

private:
    /// Enough time has passed since the last turn and the last action.
    bool IsGateOpen() const;
    void Turn(bool isRight);
    /// What a tap means: starts or restarts the life, or releases the snake (false), or turns (true).
    bool IsPlaying();
};

} // namespace qt
