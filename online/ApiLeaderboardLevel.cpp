/*
 * Reads one ranking row in its initializer list, taking the picture from UserAvatarKeySize100; an
 * unreadable field throws and leaves no row.
 */
#include "online/ApiLeaderboardLevel.h"

#include "core/Settings.h"
#include "online/ApiResult.h"

namespace qt {

ApiLeaderboardLevel::ApiLeaderboardLevel(const JsonReader& row)
    : Name(ApiResult::ReadString(row, Settings::UserNameKey)), Image(ApiResult::ReadString(row, Settings::UserAvatarKeySize100)),
      Score(ApiResult::ReadInt(row, Settings::UserScoreKey)), Rank(ApiResult::ReadInt(row, Settings::UserRankKey)) {}

} // namespace qt
