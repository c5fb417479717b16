#include "level/MonsterController.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "level/MonsterMotion.h"
#include "presentation/SoundManager.h"

namespace qt {

void MonsterController::ApplyLevelProperties(const LevelProperties& properties) {
    direction = MonsterMotion::ReadDirection(properties, direction);
    patrolRange = properties.GetFloat("patrolRange", patrolRange);
    timeToMove = MonsterMotion::ReadSeconds(properties, "timeToMove", timeToMove, false);
}

void MonsterController::Start() {
    // 1. The pose, the two ends, and the first leg, which waits for the snake.
    originalPosition = transform()->position();
    originalRotation = transform()->angle();
    currentPos = originalPosition;
    patrolPos = currentPos + MonsterMotion::Offset(direction, patrolRange);
    _startPosition = currentPos;
    _endPosition = patrolPos;
    moveRoutine = StartCoroutine(MoveRoutine());
}

Coroutine MonsterController::MoveRoutine() {
    // 2. One leg, then the half turn.
    _isLerping = true;
    co_await MonsterMotion::Leg(Ref<Transform>(transform()), Ref<Timeline>(time()), _startPosition, _endPosition,
                                timeToMove);
    // The walker's debug line as it has always read; log readers look for it.
    Debug::Log("TURN TURN");
    _isLerping = false;
    if (MonsterMotion::IsCantMove() || !MonsterMotion::IsSnakeGoOut()) co_return;
    StopCoroutine(turnRoutine);
    // The exact opposite of this leg's heading, not of the facing now: a half turn cut short by a
    // short leg must not add its shortfall to the next one.
    const bool outward = _endPosition == patrolPos;
    _nextRotation = Mathf::NormalizeAngle(originalRotation + (outward ? 180.0f : 0.0f));
    turnRoutine = StartCoroutine(TurnRoutine());
}

Coroutine MonsterController::TurnRoutine() {
    co_await MonsterMotion::TurnTowards(Ref<Transform>(transform()), Ref<Timeline>(time()), _nextRotation, 0);
}

void MonsterController::FixedUpdate() {
    // 3. The next leg back the other way; the half turn of the last one goes on meanwhile.
    if (_isLerping || MonsterMotion::IsCantMove() || !MonsterMotion::IsSnakeGoOut()) return;
    // With both ends at one spot there is nowhere to walk (a zero range or a bad direction).
    if (currentPos == patrolPos) return;
    if (_startPosition == currentPos)
        _startPosition = patrolPos;
    else if (_startPosition == patrolPos)
        _startPosition = currentPos;
    if (_endPosition == currentPos)
        _endPosition = patrolPos;
    else if (_endPosition == patrolPos)
        _endPosition = currentPos;
    moveRoutine = StartCoroutine(MoveRoutine());
    SoundManager::Instance()->PlaySound(SoundID::Bee, SoundType::Replace, 0);
}

void MonsterController::OnTriggerEnter2D(Collider2D* other) { MonsterMotion::Bite(other); }

void MonsterController::ResetMonster() {
    if (!gameObject()->activeInHierarchy()) return;
    StopCoroutine(moveRoutine);
    StopCoroutine(turnRoutine);
    transform()->SetPosition(originalPosition);
    transform()->SetAngle(originalRotation);
    // Reversed, so the first swap after the snake is out sends it towards the far point.
    _startPosition = patrolPos;
    _endPosition = currentPos;
    _nextRotation = originalRotation;
    _isLerping = false;
}

} // namespace qt
