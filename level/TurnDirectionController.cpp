#include "level/TurnDirectionController.h"

#include "core/Common.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "snake/InputController.h"

namespace qt {

void TurnDirectionController::ApplyLevelProperties(const LevelProperties& properties) {
    isRight = properties.GetBool("isRight", isRight);
}

float TurnDirectionController::MiddleAhead() const {
    Transform* at = head->transform();
    return Vector2::Dot(transform()->position() - at->position(), at->up());
}

void TurnDirectionController::OnTriggerEnter2D(Collider2D* other) {
    GameObject* entering = other->gameObject();
    if (entering->name != Settings::SnakeHead) return;
    head = Ref<GameObject>(entering);
    lastAhead = MiddleAhead();
    lastAngle = entering->transform()->angle();
}

void TurnDirectionController::OnTriggerExit2D(Collider2D* other) {
    if (head && other->gameObject() == head.get()) head = nullptr;
}

void TurnDirectionController::ResetTile() { head = nullptr; }

void TurnDirectionController::Update() {
    if (!head) return;
    Common* common = Common::ForPlay();
    if (!common || common->isCantMove) return;
    Transform* at = head->transform();
    const float ahead = MiddleAhead();
    // Turned meanwhile by a tap: the middle is measured anew along the new heading.
    const bool crossed = at->angle() == lastAngle && lastAhead > 0 && ahead <= 0;
    lastAhead = ahead;
    lastAngle = at->angle();
    if (!crossed) return;
    // Back onto the middle line by the bit it ran past it in this frame, so that it turns onto the
    // tile's lane; once per visit.
    at->SetPosition(at->position() + at->up() * ahead);
    if (auto* input = head->GetComponent<InputController>()) input->TurnDirection(isRight);
    head = nullptr;
}

} // namespace qt
