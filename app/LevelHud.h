#pragma once
// The level's heads-up display: a top bar with the three star slots and the three fragment slots
// that the collected stars and fragments fly into, the menu button, the score and coin counters,
// the sprint control and the in-level menu's panel, with the controllers that drive them.

#include <memory>

namespace qt {

class Sprite;

struct LevelHud {
    /// Builds the HUD canvas in the scene being built, after the scene's object pool (which it
    /// gives the in-level menu's templates); slots start as empty outlines.
    static void Build(const std::shared_ptr<Sprite>& emptyStar);
};

} // namespace qt
