#include "snake/SnakeSegment.h"

#include "core/Common.h"
#include "core/Settings.h"
#include "engine/Debug.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/TweenExt.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

namespace qt {

Vector2 SnakeSegment::OffsetBehind(float angle) {
    const float space = Settings::SnakeComponentSpace;
    switch (Mathf::RoundToInt(angle)) {
    case Settings::Direction::Up: return {0, -space};
    case Settings::Direction::Down: return {0, space};
    case Settings::Direction::Left: return {space, 0};
    case Settings::Direction::Right: return {-space, 0};
    default: return Vector2::zero();
    }
}

void SnakeSegment::LineUpBehind(Transform* head, std::initializer_list<GameObject*> parts) {
    Transform* ahead = head;
    for (GameObject* part : parts) {
        Transform* t = part->transform();
        t->SetLocalAngle(ahead->localAngle());
        t->SetLocalPosition(ahead->localPosition() + OffsetBehind(ahead->localAngle()));
        ahead = t;
    }
}

void SnakeSegment::ResetBuiltIn(GameObject* head, GameObject* mid, GameObject* last) {
    for (GameObject* part : {head, mid, last})
        if (auto* s = part ? part->GetComponent<SnakeSegment>() : nullptr) s->CancelRoutines();
    if (auto* tail = last ? last->GetComponent<SnakeSegment>() : nullptr) {
        tail->prevSegment = nullptr;
        tail->isTail = true;
    }
}

void SnakeSegment::FixedUpdate() {
    // 1. May it move?
    Common* common = Common::ForPlay();
    const bool canMove = common && common->isGameStart && !common->isCantMove && !common->isInTussock &&
                         !common->isGamePause;
    // 2. No: stand still.
    if (!canMove) {
        if (auto* body = GetComponent<Rigidbody2D>()) body->SetVelocity(Vector2::zero());
        return;
    }
    // 3. Yes: straight ahead. Speed × the scaled step, handed to a wrapper that scales again, is on
    // purpose: a sprint at time scale 2 runs four times as fast, and every level is timed by that.
    if (auto* body = time()->rigidbody2D())
        body->SetVelocity(transform()->up() * common->snakeSpeed * time()->fixedDeltaTime());
}

void SnakeSegment::OnTurnRight() { Turn(true); }

void SnakeSegment::OnTurnLeft() { Turn(false); }

void SnakeSegment::Turn(bool right) {
    // 1. Rotate about the screen's normal.
    transform()->Rotate(static_cast<float>(right ? Settings::RotateRightValue : Settings::RotateLeftvalue));
    SnakeSegment* behind = prevSegment.get();
    Common* common = Common::ForPlay();
    if (!behind || !common) return;
    // 2. The segment behind turns here, once it has got here.
    behind->nextPos = transform()->position();
    // Across a teleport the straight line says nothing; along the path the segment behind is one
    // spacing back.
    const float distance = behind->IsBeforeTeleport()
                               ? Settings::SnakeComponentSpace
                               : Vector2::Distance(transform()->position(), behind->transform()->position());
    // The time, in this segment's timeline seconds, the segment behind needs to reach the turn point.
    const float delay = distance / common->snakeSpeed / time()->fixedDeltaTime();
    // 3. Hand the turn back when that time has passed.
    StartCoroutine(HandBack(Ref<SnakeSegment>(behind), delay, right));
}

Coroutine SnakeSegment::HandBack(Ref<SnakeSegment> behind, float delay, bool right) {
    co_await time()->WaitForSeconds(delay);
    Common* common = Common::ForPlay();
    if (!behind || !common || common->isCantMove) co_return;
    behind->transform()->SetPosition(behind->nextPos);
    if (right)
        behind->OnTurnRight();
    else
        behind->OnTurnLeft();
    // Still on the entry side of a teleport, it is not lined up with this one beyond the exit.
    if (!behind->IsBeforeTeleport()) behind->FixPosition();
}

void SnakeSegment::FixPosition() {
    if (!nextSegment) return;
    transform()->SetPosition(nextSegment->transform()->position() + OffsetBehind(transform()->angle()));
}

void SnakeSegment::FollowOutOfTeleport() {
    if (!nextSegment) return;
    Transform* ahead = nextSegment->transform();
    if (Mathf::Approximately(ahead->angle(), transform()->angle())) {
        FixPosition();
        return;
    }
    // The one ahead turned at nextPos after it came out: this segment is on the exit line,
    // what is left of the spacing back from that point.
    const float pastTurn = Vector2::Distance(ahead->position(), nextPos);
    const float back = std::max(0.0f, Settings::SnakeComponentSpace - pastTurn);
    transform()->SetPosition(nextPos - transform()->up() * back);
}

bool SnakeSegment::IsBeforeTeleport() const { return nextTeleportDestination && isCanTeleport; }

void SnakeSegment::PunchSegment() {
    if (gameObject()->name != Settings::SnakeHead && transform()->childCount() > 0) {
        Transform* sprite = transform()->GetChild(0);
        Tweens::Kill(sprite, true);
        TweenExt::DOPunchScale(sprite, {0.5f, 0.5f}, 0.5f, 0, 0);
    }
    Tweens::DelayedCall(this, 0.3f, [self = Ref<SnakeSegment>(this)] {
        if (self && self->prevSegment) self->prevSegment->PunchSegment();
    });
}

void SnakeSegment::ResetSegment() {
    CancelRoutines();
    isTail = false;
    prevSegment = nullptr;
    nextSegment = nullptr;
}

void SnakeSegment::CancelRoutines() {
    StopAllCoroutines();
    isCanTeleport = true;
    nextTeleportDestination = nullptr;
}

Coroutine SnakeSegment::DelayEnableTeleport() {
    co_await time()->WaitForSeconds(0.5f);
    isCanTeleport = true;
    nextTeleportDestination = nullptr;
}

void SnakeSegment::OnTriggerEnter2D(Collider2D* other) {
    if (!isTail || !other) return;
    GameObject* piece = other->gameObject();
    if (!piece->CompareTag(Settings::SnakeCorner) && !piece->CompareTag(Settings::FemaleSnakeCorner)) return;
    if (Common* common = Common::ForPlay()) {
        if (piece->CompareTag(Settings::SnakeCorner))
            common->isTailReachedCorner = true;
        else
            common->isFemaleTailReachedCorner = true;
    }
    StartCoroutine(RemoveCorner(Ref<GameObject>(piece)));
}

Coroutine SnakeSegment::RemoveCorner(Ref<GameObject> corner) {
    float length = 0;
    if (auto* animator = corner->GetComponent<Animator>()) {
        animator->SetTrigger(Settings::BeingDestroyTrigger);
        length = animator->GetCurrentStateLength();
    }
    co_await time()->WaitForSeconds(2 * length);
    Common* common = Common::ForPlay();
    if (!common || common->isCantMove) co_return;
    if (corner) Object::Destroy(corner.get());
    common->isTailReachedCorner = false;
    common->isFemaleTailReachedCorner = false;
}

} // namespace qt
