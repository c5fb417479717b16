#include "level/TeleportController.h"

namespace qt {

void TeleportController::DisableEffect() {}

} // namespace qt
