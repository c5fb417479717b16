#pragma once
// The main menu scene "Play": a lawn fenced by hedges with a snake turning a corner towards an
// apple, the game's title above, the play button, the survival mode button and the privacy-policy link.

#include "engine/Math.h"

#include <functional>

namespace qt {

class Transform;

struct MainMenuScene {
    /// The camera and the lawn of one screen, fenced along the screen's edges: `hedge` is called
    /// with the lawn and the centre of each edge cell.
    static void BuildLawn(const std::function<void(Transform* lawn, Vector2 at)>& hedge);
    /// Builds the menu's objects in the scene being built.
    static void Build();
};

} // namespace qt
