#pragma once
// The main menu scene "Play": a lawn fenced by hedges with a snake turning a corner towards an
// apple, the game's title above, the play button and the privacy-policy link.

namespace qt {

struct MainMenuScene {
    /// Builds the menu's objects in the scene being built.
    static void Build();
};

} // namespace qt
