#pragma once
// One gate of a teleport pair ("TeleportA" or "TeleportB", paired by teleportGroup). Each segment
// entering it — the head first, then each body segment that follows its leader — comes out of the
// paired gate with that gate's exit heading; the chain passes through segment by segment. The
// gates' particles run from the head's entry until the tail has passed.

#include "engine/GameObject.h"
#include "level/LevelProperties.h"
#include "snake/TimeControlBehavior.h"

namespace qt {

class SnakeSegment;

/// The heading a segment gets when it comes out of a gate.
enum class TeleportDirection { Left = 0, Right = 1, Top = 2, Down = 3 };

class TeleportController : public TimeControlBehavior, public LevelPropertyReceiver {
public:
    /// The heading of a segment coming out of this gate.
    TeleportDirection direction = TeleportDirection::Top;
    /// Pairs a "TeleportA" gate with the "TeleportB" gate of the same group.
    int teleportGroup = 0;
    /// The paired gate, found when the gate starts.
    Ref<GameObject> destination;
    /// Holds a particle system, and its first child another; both run while the snake passes.
    Ref<GameObject> teleportEffect;

    /// Switches the emission of both particle systems of teleportEffect on.
    void EnableEffect();
    /// Switches it off; also the level manager's restart.
    void DisableEffect();

    /// Reads `direction` (0 to 3) and `teleportGroup` from the level map.
    void ApplyLevelProperties(const LevelProperties& properties) override;
    /// Pairs the gate with the other gate of its group.
    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    /// Steps 1 to 4 of an object entering: the jump of a head, or of a body segment that follows.
    void PassThrough(GameObject& entering);
    /// Moves `segment` out of the destination gate, heading its exit way, and hands the gate on to
    /// the segment behind.
    void Jump(SnakeSegment& segment);
    void SetEmission(bool on);
    /// The controller of the destination gate, or nullptr.
    TeleportController* Destination() const;
};

} // namespace qt
