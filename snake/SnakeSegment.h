#pragma once
// One link of the snake's chain, head or body. Every physics step it moves straight ahead along
// its facing direction; a turn made here is handed back to the segment behind, which makes it at
// the same point once it has got there.

#include "snake/TimeControlBehavior.h"

#include "engine/GameObject.h"
#include "engine/Math.h"

#include <initializer_list>

namespace qt {

class SnakeSegment : public TimeControlBehavior {
public:
    /// The segment directly behind this one.
    Ref<SnakeSegment> prevSegment;
    /// The segment directly ahead (none for the head).
    Ref<SnakeSegment> nextSegment;
    /// Where the segment ahead made its latest turn; this segment turns there.
    Vector2 nextPos;
    /// This is the last segment of the chain.
    bool isTail = false;
    /// The segment may use a teleport now.
    bool isCanTeleport = true;
    /// The teleport exit the segment ahead went through.
    Ref<GameObject> nextTeleportDestination;

    /// Where the segment behind a segment turned by `angle` degrees belongs, relative to it:
    /// 0.3 straight back for the four headings, zero for any other rounded angle.
    static Vector2 OffsetBehind(float angle);
    /// Lines `parts` up behind `head`, each one spacing behind the one ahead with its rotation
    /// (local coordinates: the parts share the head's parent).
    static void LineUpBehind(Transform* head, std::initializer_list<GameObject*> parts);
    /// The built-in chain of a restart: no turn in flight on head, `mid` or `last`, and `last` is
    /// the tail again.
    static void ResetBuiltIn(GameObject* head, GameObject* mid, GameObject* last);

    /// Rotates by RotateRightValue and hands the turn back to the segment behind.
    void OnTurnRight();
    /// Rotates by RotateLeftvalue and hands the turn back to the segment behind.
    void OnTurnLeft();
    /// Swells this segment's sprite (not the head's), then 0.3 s of real time later the next one back.
    void PunchSegment();
    /// Lines this segment up 0.3 behind the segment ahead.
    void FixPosition();
    /// Lines this segment up 0.3 behind the segment ahead along the path it came out of a teleport
    /// on: straight behind it, or, when the one ahead has turned since, back from that turn point.
    void FollowOutOfTeleport();
    /// The segment ahead went through a teleport this segment has still to reach.
    bool IsBeforeTeleport() const;
    /// Stops the hand-backs in flight and unlinks the segment, ready for the pool.
    void ResetSegment();
    /// Drops the turns and teleport delay in flight; the segment may teleport again. A restart
    /// does this, so that a turn made before the death does not bend the new life's snake.
    void CancelRoutines();
    /// After 0.5 s of this segment's timeline: may teleport again, and forgets the exit it followed.
    Coroutine DelayEnableTeleport();

    /// Moves the segment, or holds it still while the snake may not move.
    void FixedUpdate() override;
    /// The tail passing a corner piece of the companion snake removes it.
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    /// Rotates by the right or left turn value and starts handing the same turn back.
    void Turn(bool right);
    Coroutine HandBack(Ref<SnakeSegment> behind, float delay, bool right);
    Coroutine RemoveCorner(Ref<GameObject> corner);
};

} // namespace qt
