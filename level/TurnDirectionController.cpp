#include "level/TurnDirectionController.h"

#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "snake/InputController.h"

namespace qt {

void TurnDirectionController::ApplyLevelProperties(const LevelProperties& properties) {
    isRight = properties.GetBool("isRight", isRight);
}

void TurnDirectionController::OnTriggerEnter2D(Collider2D* other) {
    GameObject* head = other->gameObject();
    if (head->name != Settings::SnakeHead) return;
    if (auto* input = head->GetComponent<InputController>()) input->TurnDirection(isRight);
}

} // namespace qt
