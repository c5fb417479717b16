#pragma once
// The reply to a level-list upload: the server's whole list (not with code
// Settings.UpdateLevelErrorCode); the player record is left as it is. Renews the token.

#include "core/LevelEntry.h"
#include "online/ApiResult.h"

#include <vector>

namespace qt {

class ApiUpdateMapResult : public ApiResult {
public:
    explicit ApiUpdateMapResult(const JsonReader& reply);

    std::vector<LevelEntry> Levels;
};

} // namespace qt
