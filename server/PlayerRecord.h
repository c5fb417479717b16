#pragma once

#include "server/Counters.h"
#include "server/LevelEntry.h"
#include "server/Wallet.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qt::server {

/// What the server keeps of one player.
struct PlayerRecord {
    std::string name;
    /// A device has sent its level list at least once; until then the server has no progress to hand out.
    bool hasProgress = false;
    std::int32_t highestLevel = 0;
    Counters counters;
    Wallet wallet;
    /// One entry per level, by level number.
    std::vector<LevelEntry> levels;
};

} // namespace qt::server
