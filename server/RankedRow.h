#pragma once

#include <cstdint>
#include <string>

namespace qt::server {

/// One row of a ranking page: the player, the ranked value (score or stars) and the place. Equal values
/// share a place, and the next different value takes the place after all of them (1, 2, 2, 4).
struct RankedRow {
    std::string name;
    std::int64_t value = 0;
    std::int64_t rank = 0;
};

} // namespace qt::server
