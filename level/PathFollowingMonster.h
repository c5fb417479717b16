#pragma once
// The base of the fish and the bird: a closed path of points (the position when created, then
// `listPath` in order, then back), with a rest and an aim turn before each move, all in the time
// of the monster's own timeline (which follows the "Monster" clock). The fish and the bird differ
// in their move (animation triggers, sounds, the fish's 4-second waits) and in which side of
// their drawing they aim at the next point.

#include "engine/Math.h"
#include "level/LevelProperties.h"
#include "snake/TimeControlBehavior.h"

#include <vector>

namespace qt {

class PathFollowingMonster : public TimeControlBehavior, public LevelPropertyReceiver {
public:
    /// Base duration of one move, in seconds of monster time at the engine's fixed step per frame.
    float timeToMove = 2;
    /// Rest in monster time before each aim turn.
    float timeRestPerPath = 2;
    /// The path points, in world coordinates of the level.
    std::vector<Vector2> listPath;
    /// The position when created; the last point of the closed path.
    Vector2 originalPos;
    /// From and to of the current move.
    Vector2 _currentPos, _nextPos;
    /// Index in listPath of _nextPos; -1 while _nextPos is originalPos.
    int posIndex = 0;
    /// The facing to turn to before the next move.
    float _nextRotation = 0;
    CoroutineHandle moveRoutine, turnRoutine;

    /// Back at originalPos, heading for listPath[0] after a rest once the snake has left the start.
    /// Its facing is kept. A monster that is not active, or has no path, starts nothing.
    void ResetMonster();

    /// Reads `timeToMove`, `timeRestPerPath` and `listPath` (see assets/levels/README.md).
    void ApplyLevelProperties(const LevelProperties& properties) override;
    /// Remembers the position and, with a path, starts the first rest and turn.
    void Start() override;
    /// The snake's head touching it loses a life.
    void OnTriggerEnter2D(Collider2D* other) override;

protected:
    /// Degrees added to the direction from the target back to the monster: the fish 90 (its up
    /// axis then points at the target), the bird 0 (its left side).
    virtual float AimOffset() const = 0;
    /// The move from _currentPos to _nextPos with its triggers, sounds and waits; ends with
    /// NextPath().
    virtual Coroutine MoveRoutine() = 0;
    /// When the aim turn is done and the move starts.
    virtual void OnSetOff() {}
    /// At a reset, after the routines have stopped.
    virtual void OnReset() {}

    /// The leg from _currentPos to _nextPos.
    Coroutine Glide();
    /// Fires an animation trigger on the object's animator, if it has one.
    void FireTrigger(const char* trigger);
    /// After a move: unless everything stopped, on to the next point of the closed path, aim, and
    /// start the turn routine.
    void NextPath();

private:
    /// _nextRotation from _currentPos and _nextPos.
    void ComputeAim();
    /// Waits for the snake, rests, turns towards the next point, then starts the move.
    Coroutine TurnRoutine();
};

} // namespace qt
