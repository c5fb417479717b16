#include "level/StarFragmentController.h"

#include "core/Common.h"
#include "core/Settings.h"

namespace qt {

// The message begins with a blank, as the game has always logged it.
StarFragmentController::StarFragmentController()
    : StarPickup(Settings::StarFragmentTag, Settings::NumStarFragmentLimit, " Only have 9 star fragments on map") {}

int StarFragmentController::Collect(Common& common) {
    common.starfragments += 1;
    const int slot = common.starfragments;
    // The third fragment makes a star at once; its merge on the HUD follows when its effect arrives.
    if (common.starfragments >= 3) {
        common.starfragments = 0;
        common.star += 1;
    }
    return slot;
}

} // namespace qt
