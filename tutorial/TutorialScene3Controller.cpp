/*
 * Swaps the goal the base controller polls from the foods to the reverse foods, and lets a restart
 * hide the hint and arrow.
 */
#include "tutorial/TutorialScene3Controller.h"

#include "engine/GameObject.h"
#include "tutorial/GameManagerTutorial.h"

namespace qt {

bool TutorialScene3Controller::GoalMet() const {
    GameManagerTutorial* manager = Manager();
    // Without a manager the goal counts as unmet.
    return manager && manager->AllEaten(manager->reverseFoods);
}

void TutorialScene3Controller::ResetTutorial() {
    if (goalHint) goalHint->SetActive(false);
    if (arrow) arrow->SetActive(false);
}

} // namespace qt
