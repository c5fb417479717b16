#include "level/MonsterRectController.h"

#include "level/MonsterMotion.h"
#include "presentation/SoundManager.h"

namespace qt {

Coroutine MonsterRectController::MoveRoutine() {
    // 3. Take off, fly, land (also when everything stopped); then on to the next point.
    while (!MonsterMotion::IsSnakeGoOut()) co_await NextFrame();
    FireTrigger(ChimStartTrigger);
    co_await Glide();
    FireTrigger(ChimLandTrigger);
    NextPath();
}

void MonsterRectController::OnSetOff() { SoundManager::Instance()->PlaySound(SoundID::Raven, SoundType::Replace, 0); }

} // namespace qt
