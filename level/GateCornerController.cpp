#include "level/GateCornerController.h"

namespace qt {

void GateCornerController::ResetGate() {}

} // namespace qt
