/*
 * Toggles the turning sense in Common rather than setting it, so a second reverse food undoes the
 * first, then books the score and the record's counter.
 */
#include "level/ReverseFoodController.h"

#include "core/Common.h"
#include "core/Settings.h"
#include "core/UserData.h"
#include "presentation/SoundManager.h"
#include "snake/MySnake.h"

namespace qt {

void ReverseFoodController::Taste(Common& common, MySnake* snake) {
    common.isTurnRight = !common.isTurnRight;
    // Follows the flip, so the new sense is shown.
    if (snake) snake->ShowDirection();
    common.score += Settings::ReverseFoodScore;
    UserData& record = UserData::Instance();
    record.SetReverseFoodEat(record.ReverseFoodEat() + 1);
    SoundManager::Instance()->PlaySound(SoundID::GetRevert, SoundType::Replace);
}

} // namespace qt
