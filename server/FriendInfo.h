#pragma once

#include <cstdint>
#include <string>

namespace qt::server {

/// A friend as the friend list and the friends-per-level reply show them.
struct FriendInfo {
    std::string name;
    std::int64_t totalScore = 0;
    std::int64_t totalStars = 0;
    std::int32_t highestLevel = 0;
};

} // namespace qt::server
