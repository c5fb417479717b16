#pragma once
// What the four monsters share: the run-state checks they wait on, the patrol offset, the leg
// from one point to another, the turn towards a facing, and the bite. Every step is in the
// monster's own time, so the "Monster" clock stops or slows them.

#include "engine/Coroutine.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "level/PatrolDirection.h"

#include <string>

namespace qt {

class Collider2D;
class LevelProperties;
class Timeline;
class Transform;

class MonsterMotion {
public:
    /// The snake's head has left the start point (false while the scene has no run state).
    static bool IsSnakeGoOut();
    /// The snake has lost a life or finished: every monster stands still.
    static bool IsCantMove();

    /// `distance` towards `direction`: (−d, 0), (d, 0), (0, d), (0, −d); zero for other values.
    static Vector2 Offset(PatrolDirection direction, float distance);

    /// One leg from `from` to `to` of base duration `timeToMove`. Each frame, while the object is not
    /// at `to` and nothing has stopped: if the snake is out, progress grows by the timeline's fixed
    /// step / `timeToMove` and the object goes to the smoothstep of it between the two points.
    static Coroutine Leg(Ref<Transform> transform, Ref<Timeline> time, Vector2 from, Vector2 to, float timeToMove);
    /// Each frame, until the facing equals `target` (within the engine's rotation tolerance, or
    /// within `withinDegrees`) or everything stops: slerps the facing by the timeline's fixed step × 5.
    static Coroutine TurnTowards(Ref<Transform> transform, Ref<Timeline> time, float target, float withinDegrees);

    /// Another collider entered a monster: the snake's head loses a life (hit effect first) unless
    /// the immortality booster is on; a helmet does not help. True when it bit.
    static bool Bite(Collider2D* other);

    /// Reads a PatrolDirection property; a value outside 0 to 3 is kept (no offset) with an error line.
    static PatrolDirection ReadDirection(const LevelProperties& properties, PatrolDirection fallback);
    /// Reads a duration in seconds: above zero, or also zero when `zeroAllowed`; anything else keeps
    /// `fallback` with an error line.
    static float ReadSeconds(const LevelProperties& properties, const std::string& name, float fallback,
                             bool zeroAllowed);
};

} // namespace qt
