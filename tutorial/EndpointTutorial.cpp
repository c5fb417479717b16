/*
 * Decides the outcome when the snake's head enters the end point, by counting uneaten pickups at
 * that moment: GameManagerTutorial takes the life, or TutorialSceneController opens the panel.
 */
#include "tutorial/EndpointTutorial.h"

#include "core/Settings.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "level/FoodPickup.h"
#include "tutorial/GameManagerTutorial.h"
#include "tutorial/TutorialSceneController.h"

#include <string>

namespace qt {

void EndpointTutorial::Update() {
    // Repeats the search each frame until the head exists, as the snake may be created later than
    // this object.
    if (!_snake) _snake = GameObject::Find(Settings::SnakeHead);
    EndPointController::FitTrigger(*this, trigger_);
}

void EndpointTutorial::OnTriggerEnter2D(Collider2D* other) {
    if (other->gameObject()->name != Settings::SnakeHead) return;
    int left = 0, total = 0;
    // Food and reverse food alike; an eaten one may already have gone from the scene.
    for (FoodPickup* food : FindObjectsOfType<FoodPickup>()) {
        ++total;
        if (!food->isEaten) ++left;
    }
    Debug::Log("EndpointTutorial: " + std::to_string(total) + " food in the scene");
    // A scene with no pickups at all counts as finished, since nothing is left uneaten.
    if (left > 0) {
        if (GameManagerTutorial* manager = GameManagerTutorial::Instance()) manager->ReduceLife();
    } else if (auto* controller = FindObjectOfType<TutorialSceneController>()) {
        controller->OpenEndTutorial();
    }
}

} // namespace qt
