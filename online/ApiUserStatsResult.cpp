/*
 * Moves the server's counters into the player record in a fixed order: read, store, save, energy
 * clock, token.
 */
#include "online/ApiUserStatsResult.h"

#include "core/Settings.h"
#include "core/UserData.h"
#include "play/StatsManager.h"

namespace qt {

ApiUserStatsResult::ApiUserStatsResult(const JsonReader& reply) {
    GetCodeAndMessage(reply);
    if (!Succeeded()) return;
    const JsonReader result = ReadResult(reply);
    // All four numbers are read before the first setter runs, so a reply with a missing one
    // changes nothing in the player record.
    const int scoin = ReadInt(result, Settings::ScoinKey);
    const int earned = ReadInt(result, Settings::ScoinEarnKey);
    const int used = ReadInt(result, Settings::ScoinUsedKey);
    const int energy = ReadInt(result, Settings::EnergyKey);
    UserData& user = UserData::Instance();
    user.SetScoin(scoin);
    user.SetEarnScoin(earned);
    user.SetUsedScoin(used);
    user.SetEnergy(energy);
    user.Save();
    StatsManager::Instance()->OnEnergyChanged(user.Energy());
    UpdateToken(result);
}

} // namespace qt
