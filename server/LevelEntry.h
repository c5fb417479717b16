#pragma once

#include <cstdint>

namespace qt::server {

/// A player's best result on one level, as the game's level entry holds it.
struct LevelEntry {
    std::int32_t levelId = 0;
    std::int32_t score = 0;
    std::int32_t star = 0;
};

} // namespace qt::server
