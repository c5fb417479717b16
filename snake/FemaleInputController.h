#pragma once
// The companion's steering, on its head: the taps that turn the player's snake turn the companion
// too, always to its own side. Its first tap only wakes it (the player's first tap starts the
// game), a tap too soon after the last turn waits (one at most), and a tap that does not turn the
// player's snake — while it is held, paused, in a tussock, a gate turns, or the tap restarts a
// life — does not turn the companion either, so the two never drift apart.

#include "engine/Behaviour.h"

namespace qt {

class FemaleSnake;

class FemaleInputController : public Behaviour {
public:
    /// Game time of the last turn.
    float lastClickTime = 0;
    /// Least seconds between two turns, and between an action and a turn.
    float timePerClick = 0.4f;
    float timePerAction = 0.4f;
    /// Game time of the last action; nothing sets it for the companion.
    float lastDoActionTime = 0;
    Ref<FemaleSnake> snake;
    /// A tap is waiting to be carried out.
    bool isWaitToTurn = false;

    /// Drops the waiting tap, and ignores the taps of this frame: the tap that restarts a life.
    void ClearWaitingTap();

    void Start() override;
    /// The waiting tap, then the first touch of this frame.
    void Update() override;

private:
    bool IsGateOpen() const;
    void Turn();
    /// Whether a tap turns the companion now (the first one only wakes it).
    bool IsPlaying();
    long long resetFrame_ = -1;
};

} // namespace qt
