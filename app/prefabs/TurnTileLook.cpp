/*
 * Flips the arrow once at start, so later isRight changes don't show.
 */
#include "app/prefabs/TurnTileLook.h"

#include "level/TurnDirectionController.h"

namespace qt {

void TurnTileLook::Start() {
    if (tile && arrow) arrow->SetFlipX(!tile->isRight);
}

} // namespace qt
