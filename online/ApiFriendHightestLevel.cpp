/*
 * Fills the fields straight from the JSON row in the initializer list, so a field that cannot be
 * read throws before a half-filled friend exists.
 */
#include "online/ApiFriendHightestLevel.h"

#include "core/Settings.h"
#include "online/ApiResult.h"

namespace qt {

ApiFriendHightestLevel::ApiFriendHightestLevel(const JsonReader& row)
    : FriendName(ApiResult::ReadString(row, Settings::UserNameKey)),
      FriendAvatar(ApiResult::ReadString(row, Settings::UserAvatarKey)),
      FriendTotalScore(ApiResult::ReadInt(row, Settings::TotalScoreKey)),
      FriendTotalStar(ApiResult::ReadInt(row, Settings::TotalStarKey)) {}

} // namespace qt
