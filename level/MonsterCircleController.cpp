#include "level/MonsterCircleController.h"

namespace qt {

void MonsterCircleController::ResetMonster() {}

} // namespace qt
