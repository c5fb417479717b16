#pragma once
// The level's heads-up display: a top bar with the three star slots and the three fragment slots
// that the collected stars and fragments fly into, the menu button, the score and coin counters,
// the sprint control, the in-level menu's panel with the level's boosters, and the booster
// overlays, with the controllers that drive them.

#include "play/BoosterTypeHelper.h"

#include <memory>
#include <vector>

namespace qt {

class Sprite;

struct LevelHud {
    /// Builds the HUD canvas in the scene being built, after the scene's object pool (which it
    /// gives the in-level menu's templates); slots start as empty outlines. `boosters` are the
    /// priced boosters of the pause menu, in panel order.
    static void Build(const std::shared_ptr<Sprite>& emptyStar,
                      const std::vector<ToolkitOffer>& boosters = BoosterTypeHelper::Priced(BoosterTypeHelper::DefaultOffers(), 1));
};

} // namespace qt
