/*
 * Forwards a pause change to the world and drops repeated states.
 */
#include "engine/backend/Backend.h"

#include "engine/World.h"

namespace qt {

void Backend::SetPaused(World& world, bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    world.SendApplicationPause(paused);
}

} // namespace qt
