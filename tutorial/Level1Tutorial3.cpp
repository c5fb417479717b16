/*
 * Clears a held sprint and starts the Snake clock's lerp back to scale 1 before the shared opening
 * pauses the game.
 */
#include "tutorial/Level1Tutorial3.h"

#include "core/Common.h"
#include "engine/timescale/Timekeeper.h"

namespace qt {

void Level1Tutorial3::Open() {
    if (Common* common = Common::ForPlay()) common->isHoldSprint = false;
    if (Timekeeper* keeper = Timekeeper::instance())
        if (GlobalClock* snake = keeper->Clock("Snake")) snake->LerpTimeScale(1, 0.5f, true);
    LevelPrompt::Open();
}

} // namespace qt
