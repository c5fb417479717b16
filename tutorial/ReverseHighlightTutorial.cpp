/*
 * Turns the snake head's first entry into the zone into a call to the scene's controller, which
 * pauses the game and opens the reverse-food panel.
 */
#include "tutorial/ReverseHighlightTutorial.h"

#include "core/Common.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "tutorial/TutorialScene2Controller.h"

namespace qt {

void ReverseHighlightTutorial::OnTriggerEnter2D(Collider2D* other) {
    // The flag is set before the controller is looked up, so one entry by the head uses the zone
    // up; other colliders leave it ready.
    if (isShowed || other->gameObject()->name != Settings::SnakeHead) return;
    isShowed = true;
    if (Common* common = Common::ForPlay()) common->isShowingTutorial = true;
    if (auto* controller = FindObjectOfType<TutorialScene2Controller>()) controller->ShowHighlightReverse();
}

} // namespace qt
