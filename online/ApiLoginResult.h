#pragma once
// The reply to a sign-in (Login, LoginSync). Building it stores the server's view of the player:
// name and picture always; unless the code is Settings.UpdateLevelErrorCode also the level list,
// highest level, lifetime counters, coins and energy, which replace the device's. The server's
// friends go into the friend cache. Then the record is saved, the token renewed and the client
// marked as signed in for this run.

#include "core/LevelEntry.h"
#include "online/ApiResult.h"

#include <string>
#include <vector>

namespace qt {

class ApiLoginResult : public ApiResult {
public:
    explicit ApiLoginResult(const JsonReader& reply);

    std::string Name;
    /// Address of the player's picture.
    std::string Avatar;
    std::vector<LevelEntry> Levels;
    int HightestLevel = 0;
};

} // namespace qt
