/*
 * Destroys a diamond once the snake's head touches it, playing the eat effect first if the head
 * carries a MySnake; no score changes.
 */
#include "level/DiamondController.h"

#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "snake/MySnake.h"

namespace qt {

void DiamondController::OnTriggerEnter2D(Collider2D* other) {
    GameObject* head = other->gameObject();
    if (head->name != Settings::SnakeHead) return;
    if (auto* snake = head->GetComponent<MySnake>()) snake->PlaySnakeEffect();
    Object::Destroy(gameObject());
}

} // namespace qt
