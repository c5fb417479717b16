#pragma once
// One friend in the friends-per-level reply.

#include "engine/net/JsonReader.h"

#include <string>

namespace qt {

class ApiFriendHightestLevel {
public:
    /// Reads one element of a "friends" array; throws ApiResult::Unreadable.
    explicit ApiFriendHightestLevel(const JsonReader& row);

    std::string FriendName;
    /// Address of the friend's picture.
    std::string FriendAvatar;
    int FriendTotalScore = 0;
    int FriendTotalStar = 0;
};

} // namespace qt
