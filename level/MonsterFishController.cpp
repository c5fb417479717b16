#include "level/MonsterFishController.h"

namespace qt {

void MonsterFishController::ResetMonster() {}

} // namespace qt
