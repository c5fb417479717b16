/*
 * Rewards one eaten food: points and the life's count go to Common, the running total to UserData,
 * and then the sound plays.
 */
#include "level/FoodController.h"

#include "core/Common.h"
#include "core/Settings.h"
#include "core/UserData.h"
#include "presentation/SoundManager.h"

namespace qt {

void FoodController::Taste(Common& common, MySnake*) {
    common.score += Settings::FoodScore;
    common.foodEat += 1;
    UserData& record = UserData::Instance();
    record.SetFoodEat(record.FoodEat() + 1);
    SoundManager::Instance()->PlaySound(SoundID::GetFood, SoundType::Replace);
}

} // namespace qt
