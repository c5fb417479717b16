/*
 * Moves and turns monsters with coroutines that advance once a frame on the owner's timeline, and
 * reads the run state from Common before each step. Leg waits in place while the snake is still at
 * the start. Leg and TurnTowards both end for good once isCantMove is set, so a caller must check
 * that flag afterwards to tell an arrival from a halt.
 */
#include "level/MonsterMotion.h"

#include "core/Common.h"
#include "core/Settings.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/timescale/Timeline.h"
#include "level/LevelProperties.h"
#include "play/GameManager.h"
#include "snake/MySnake.h"

namespace qt {

bool MonsterMotion::IsSnakeGoOut() {
    Common* common = Common::ForPlay();
    return common && common->isSnakeGoOut;
}

bool MonsterMotion::IsCantMove() {
    Common* common = Common::ForPlay();
    return common && common->isCantMove;
}

Vector2 MonsterMotion::Offset(PatrolDirection direction, float distance) {
    switch (direction) {
    case PatrolDirection::Left: return {-distance, 0};
    case PatrolDirection::Right: return {distance, 0};
    case PatrolDirection::Top: return {0, distance};
    case PatrolDirection::Down: return {0, -distance};
    }
    return Vector2::zero();
}

Coroutine MonsterMotion::Leg(Ref<Transform> transform, Ref<Timeline> time, Vector2 from, Vector2 to, float timeToMove) {
    float progress = 0;
    while (transform && time && transform->position() != to && !IsCantMove()) {
        if (IsSnakeGoOut()) {
            // A leg of no duration is over at once rather than never.
            progress += timeToMove > 0 ? time->fixedDeltaTime() / timeToMove : 1;
            // The position comes from the two ends and the total progress, not from the last
            // position, so rounding does not build up. With a fixed step of 0.02 and timeToMove 2,
            // progress grows by 0.01 a frame and the midpoint comes after 50 frames.
            transform->SetPosition(Vector2::Lerp(from, to, Mathf::SmoothStep(0, 1, progress)));
        }
        co_await NextFrame();
    }
}

Coroutine MonsterMotion::TurnTowards(Ref<Transform> transform, Ref<Timeline> time, float target, float withinDegrees) {
    while (transform && time && !IsCantMove()) {
        const float angle = transform->angle();
        if (Rotation::Equal(angle, target) || Rotation::Angle(angle, target) <= withinDegrees) break;
        // Each step covers a share of the angle still left, so the turn slows near the target: a
        // step of 0.02 gives a share of 0.1, and 90 degrees left become 81, then 72.9. The
        // tolerance above is what ends it.
        transform->SetAngle(Rotation::Slerp(angle, target, time->fixedDeltaTime() * 5));
        co_await NextFrame();
    }
}

bool MonsterMotion::Bite(Collider2D* other) {
    if (!other || other->gameObject()->name != Settings::SnakeHead) return false;
    Common* common = Common::ForPlay();
    if (!common || common->isImmortal) return false;
    if (auto* snake = other->GetComponent<MySnake>()) snake->AddHit();
    if (GameManager* manager = GameManager::Instance())
        manager->ReduceLife();
    else
        Debug::LogWarning("A monster bit the snake, but the scene has no GameManager to take the life");
    // It counts as a bite even when there was no GameManager to take the life.
    return true;
}

PatrolDirection MonsterMotion::ReadDirection(const LevelProperties& properties, PatrolDirection fallback) {
    const int value = properties.GetInt("direction", static_cast<int>(fallback));
    if (value < 0 || value > 3)
        Debug::LogError(properties.where() + ": property 'direction' must be 0 to 3, not " + std::to_string(value) +
                        "; the monster gets no patrol offset");
    // The enum has a fixed 32-bit underlying type, so even a 7 can be cast and kept; Offset then
    // falls past its cases to zero.
    return static_cast<PatrolDirection>(value);
}

float MonsterMotion::ReadSeconds(const LevelProperties& properties, const std::string& name, float fallback,
                                 bool zeroAllowed) {
    const float value = properties.GetFloat(name, fallback);
    // NaN fails both comparisons and so ends in the fallback too.
    if (value > 0 || (zeroAllowed && value == 0)) return value;
    Debug::LogError(properties.where() + ": property '" + name + "' must be " +
                    (zeroAllowed ? "0 or more" : "above 0") + ", not " + std::to_string(value) + "; using " +
                    std::to_string(fallback));
    return fallback;
}

} // namespace qt
