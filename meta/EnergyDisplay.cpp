/*
 * Refreshes the energy count and the countdown each frame, and has StatsManager evaluate the
 * energy clock when a unit is due.
 */
#include "meta/EnergyDisplay.h"

#include "core/Global.h"
#include "core/Settings.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "play/StatsManager.h"

#include <string>

namespace qt {

void EnergyDisplay::Awake() {
    if (!currentEnergy) currentEnergy = Ref<Text>(Global::FindChild<Text>(gameObject(), Settings::CurrentEnergy));
    if (!energyTime) energyTime = Ref<Text>(Global::FindChild<Text>(gameObject(), Settings::EnergyTime));
}

void EnergyDisplay::Update() {
    StatsManager* stats = StatsManager::Instance();
    const bool full = UserData::Instance().Energy() >= Settings::MaxEnergy;
    float left = stats->EnergySecondsLeft();
    // At full energy no unit is awaited, so a countdown of 0 triggers nothing.
    if (!full && left <= 0) {
        stats->RecheckEnergy();
        left = stats->EnergySecondsLeft();
    }
    // Read again because the recheck may have credited a unit, even the one that fills the energy.
    const int energy = UserData::Instance().Energy();
    if (currentEnergy) currentEnergy->text = std::to_string(energy);
    if (energyTime) energyTime->text = energy >= Settings::MaxEnergy ? FullText : Global::GetMinuteTime(left);
}

} // namespace qt
