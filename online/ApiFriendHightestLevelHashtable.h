#pragma once
// One level of the friends-per-level reply: the level and the friends whose highest level it is.

#include "online/ApiFriendHightestLevel.h"

#include <vector>

namespace qt {

class ApiFriendHightestLevelHashtable {
public:
    /// Reads one element of the reply's "data" array; throws ApiResult::Unreadable.
    explicit ApiFriendHightestLevelHashtable(const JsonReader& row);

    int Level = 0;
    /// In the server's order.
    std::vector<ApiFriendHightestLevel> Friends;
};

} // namespace qt
