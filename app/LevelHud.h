#pragma once
// The level's heads-up display: a top bar with the three star slots and the three fragment slots
// that the collected stars and fragments fly into.

#include <memory>

namespace qt {

class Sprite;

struct LevelHud {
    /// Builds the HUD canvas in the scene being built; slots start as empty outlines.
    static void Build(const std::shared_ptr<Sprite>& emptyStar);
};

} // namespace qt
