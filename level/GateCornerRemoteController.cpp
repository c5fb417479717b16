#include "level/GateCornerRemoteController.h"

namespace qt {

void GateCornerRemoteController::ResetRemote() {}

} // namespace qt
