/*
 * Answers the head's touch on a wall with a hit effect, then takes a life through the tutorial or
 * the normal obstacle path.
 */
#include "level/WallController.h"

#include "core/Common.h"
#include "core/Settings.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "level/ObstacleHit.h"
#include "play/MapManager.h"
#include "snake/MySnake.h"
#include "tutorial/GameManagerTutorial.h"

namespace qt {

void WallController::OnTriggerEnter2D(Collider2D* other) {
    GameObject* head = other->gameObject();
    if (head->name != Settings::SnakeHead) return;
    if (auto* snake = head->GetComponent<MySnake>()) {
        // The last level of the dust range still counts as dust: level 50 gives smoke, 51 water.
        if (MapManager::Instance()->currentLevelPlayed <= Settings::Chapter3Level)
            snake->AddSmoke();
        else
            snake->AddWater();
    }
    Common* common = Common::ForPlay();
    // Without a run state the normal path is taken.
    if (common && common->isFreeStyleTutorial) {
        if (GameManagerTutorial* tutorial = GameManagerTutorial::Instance()) tutorial->ReduceLife();
    } else {
        ObstacleHit::ReduceLife("Wall '" + name() + "'");
    }
}

} // namespace qt
