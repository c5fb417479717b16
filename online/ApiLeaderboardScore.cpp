/*
 * Maps one JSON row to name, picture, score and rank while constructing, so an unreadable field
 * throws instead of leaving a default.
 */
#include "online/ApiLeaderboardScore.h"

#include "core/Settings.h"
#include "online/ApiResult.h"

namespace qt {

ApiLeaderboardScore::ApiLeaderboardScore(const JsonReader& row)
    : Name(ApiResult::ReadString(row, Settings::UserNameKey)), Image(ApiResult::ReadString(row, Settings::UserAvatarKey)),
      Score(ApiResult::ReadInt(row, Settings::UserScoreKey)), Rank(ApiResult::ReadInt(row, Settings::UserRankKey)) {}

} // namespace qt
