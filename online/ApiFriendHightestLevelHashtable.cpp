/*
 * Reads the level number, then builds one friend per array element; one unreadable friend makes
 * the whole level fail.
 */
#include "online/ApiFriendHightestLevelHashtable.h"

#include "core/Settings.h"
#include "online/ApiResult.h"

namespace qt {

ApiFriendHightestLevelHashtable::ApiFriendHightestLevelHashtable(const JsonReader& row)
    : Level(ApiResult::ReadInt(row, Settings::MapLevelKey)) {
    for (const JsonReader& friendRow : ApiResult::ReadArray(row, Settings::FriendListKey)) Friends.emplace_back(friendRow);
}

} // namespace qt
