/*
 * Picks out the snake's head by object name, and still costs a life when the head has no MySnake,
 * since only the dust needs that component.
 */
#include "level/MountainController.h"

#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "level/ObstacleHit.h"
#include "snake/MySnake.h"

namespace qt {

void MountainController::OnTriggerEnter2D(Collider2D* other) {
    GameObject* head = other->gameObject();
    if (head->name != Settings::SnakeHead) return;
    if (auto* snake = head->GetComponent<MySnake>()) snake->AddSmoke();
    ObstacleHit::ReduceLife("Mountain '" + name() + "'");
}

} // namespace qt
