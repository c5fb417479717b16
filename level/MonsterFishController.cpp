/*
 * Plays one move of the fish as a coroutine that the base class starts after the aim turn, and
 * passes control on through NextPath, which starts the next rest and turn.
 */
#include "level/MonsterFishController.h"

#include "engine/timescale/Timeline.h"
#include "level/MonsterMotion.h"
#include "presentation/SoundManager.h"

namespace qt {

Coroutine MonsterFishController::MoveRoutine() {
    // 3. Leap out, wait, glide, land, wait; then on to the next point.
    while (!MonsterMotion::IsSnakeGoOut()) co_await NextFrame();
    FireTrigger(SharkStartTrigger);
    SoundManager::Instance()->PlaySound(SoundID::Whale, SoundType::Replace, 0);
    co_await time()->WaitForSeconds(LeapWait);
    co_await Glide();
    // Glide also ends early when everything stops, so the landing trigger and sound are kept for a
    // leg that arrived.
    if (!MonsterMotion::IsCantMove()) {
        FireTrigger(SharkLandTrigger);
        SoundManager::Instance()->PlaySound(SoundID::Whale, SoundType::Replace, 0);
    }
    co_await time()->WaitForSeconds(LeapWait);
    NextPath();
}

void MonsterFishController::OnReset() { FireTrigger(ResetTrigger); }

} // namespace qt
