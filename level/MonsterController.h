#pragma once
// The walker: patrols a straight line between its start and one far point, turning half round at
// each end, in the time of its own timeline (which follows the "Monster" clock). It holds still
// until the snake has left the start point and stops when the snake loses a life. Plays `Bee` at
// the start of every leg after the first. Needs a trigger collider and a Timeline on its object.

#include "engine/Math.h"
#include "level/LevelProperties.h"
#include "level/PatrolDirection.h"
#include "snake/TimeControlBehavior.h"

namespace qt {

class MonsterController : public TimeControlBehavior, public LevelPropertyReceiver {
public:
    /// The side of the start point on which the far point lies.
    PatrolDirection direction = PatrolDirection::Left;
    /// World units from the start point to the far point.
    float patrolRange = 1;
    /// The start point (the position when created) and the far point.
    Vector2 currentPos, patrolPos;
    /// Base duration of one leg, in seconds of monster time at the engine's fixed step per frame.
    float timeToMove = 1;
    /// A leg is running.
    bool _isLerping = false;
    /// From and to of the current leg.
    Vector2 _startPosition, _endPosition;
    /// The facing the half turn goes to.
    float _nextRotation = 0;
    CoroutineHandle turnRoutine, moveRoutine;
    /// The pose when created.
    Vector2 originalPosition;
    float originalRotation = 0;

    /// Back to the pose when created, ready to walk out towards the far point again (with `Bee`)
    /// once the snake has left the start. A monster that is not active is left alone.
    void ResetMonster();

    /// Reads `direction`, `patrolRange` and `timeToMove`.
    void ApplyLevelProperties(const LevelProperties& properties) override;
    /// Remembers the pose, works out the far point and starts the first leg.
    void Start() override;
    /// When no leg runs and the snake is out and alive: the ends swap and the next leg starts.
    void FixedUpdate() override;
    /// The snake's head touching it loses a life.
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    Coroutine MoveRoutine();
    Coroutine TurnRoutine();
};

} // namespace qt
