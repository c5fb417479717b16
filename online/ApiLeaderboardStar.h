#pragma once
// One row of an overall star ranking.

#include "engine/net/JsonReader.h"

#include <string>

namespace qt {

class ApiLeaderboardStar {
public:
    /// Reads one element of a ranking's "data" array; throws ApiResult::Unreadable.
    explicit ApiLeaderboardStar(const JsonReader& row);

    std::string Name;
    /// Address of the player's picture.
    std::string Image;
    int Star = 0;
    /// The row's place as the server counts it.
    int Rank = 0;
};

} // namespace qt
