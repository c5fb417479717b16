/*
 * Takes a row's values in the initializer list, with the count from UserStarKey; a failed read
 * throws out of the constructor.
 */
#include "online/ApiLeaderboardStar.h"

#include "core/Settings.h"
#include "online/ApiResult.h"

namespace qt {

ApiLeaderboardStar::ApiLeaderboardStar(const JsonReader& row)
    : Name(ApiResult::ReadString(row, Settings::UserNameKey)), Image(ApiResult::ReadString(row, Settings::UserAvatarKey)),
      Star(ApiResult::ReadInt(row, Settings::UserStarKey)), Rank(ApiResult::ReadInt(row, Settings::UserRankKey)) {}

} // namespace qt
