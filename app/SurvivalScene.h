#pragma once
// The survival scene "Survival": one screen of lawn fenced by hedges, the player's snake in the
// middle, two foods, the score at the top, the level's pause menu (resume, restart, home) and
// sprint control, and the end screen with the score, the best survival score, a replay and the
// way back to the menu.

#include "play/PlayGUIController.h"

namespace qt {

struct SurvivalScene {
    static constexpr const char* Name = PlayGUIController::SurvivalScene;
    /// Food objects on the lawn at once.
    static constexpr int FoodCount = 2;
    /// Builds the scene's objects in the scene being built.
    static void Build();
};

} // namespace qt
