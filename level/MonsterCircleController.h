#pragma once
// The circler: orbits a centre at a constant angular speed in the time of its own timeline (which
// follows the "Monster" clock), its facing turning with the orbit. It holds still until the snake
// has left the start point and while the snake is dead. Plays `Bee` when it bites. Needs a
// trigger collider and a Timeline on its object.

#include "engine/Math.h"
#include "level/LevelProperties.h"
#include "level/PatrolDirection.h"
#include "snake/TimeControlBehavior.h"

namespace qt {

class MonsterCircleController : public TimeControlBehavior, public LevelPropertyReceiver {
public:
    /// The side of the start point on which the centre lies.
    PatrolDirection direction = PatrolDirection::Left;
    /// The centre: the start point + `radius` towards `direction`.
    Vector2 center;
    /// Angular speed in degrees per second of monster time; negative turns clockwise.
    float degreesPerSecond = -65;
    /// World units from the start point to the centre.
    float radius = 1;
    /// The monster's current offset from the centre.
    Vector2 v;
    /// The pose when created.
    Vector2 originalPosition;
    float originalRotation = 0;

    /// Back to the pose when created, with the centre worked out again. A monster that is not active
    /// is left alone.
    void ResetMonster();

    /// Reads `direction`, `radius` and `degreesPerSecond`.
    void ApplyLevelProperties(const LevelProperties& properties) override;
    /// Remembers the pose and works out the centre.
    void Start() override;
    /// One frame's angle along the orbit while the snake is out and alive.
    void Update() override;
    /// The snake's head touching it loses a life, with `Bee`.
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    /// The centre and the offset from the current position.
    void FindCenter();
};

} // namespace qt
