/*
 * Sets a wall's sprite once, by the current level.
 */
#include "app/prefabs/WallLook.h"

#include "core/Settings.h"
#include "play/MapManager.h"

namespace qt {

void WallLook::Start() {
    if (!renderer) return;
    const int level = MapManager::Instance()->currentLevelPlayed;
    // A level equal to a bound keeps the earlier chapter's picture.
    renderer->sprite = level > Settings::Chapter3Level ? water : level > Settings::Chapter2Level ? stone : hedge;
}

} // namespace qt
