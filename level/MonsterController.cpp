#include "level/MonsterController.h"

namespace qt {

void MonsterController::ResetMonster() {}

} // namespace qt
