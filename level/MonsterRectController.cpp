#include "level/MonsterRectController.h"

namespace qt {

void MonsterRectController::ResetMonster() {}

} // namespace qt
