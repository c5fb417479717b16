#include "level/StarController.h"

#include "core/Common.h"
#include "core/Settings.h"

namespace qt {

// The message begins with a blank, as the game has always logged it.
StarController::StarController() : StarPickup(Settings::StarTag, Settings::NumStarLimit, " Only have 3 stars on map") {}

int StarController::Collect(Common& common) {
    common.star += 1;
    common.score += Settings::StarScore;
    return common.star;
}

} // namespace qt
