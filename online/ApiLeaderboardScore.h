#pragma once
// One row of an overall score ranking.

#include "engine/net/JsonReader.h"

#include <string>

namespace qt {

class ApiLeaderboardScore {
public:
    /// Reads one element of a ranking's "data" array; throws ApiResult::Unreadable.
    explicit ApiLeaderboardScore(const JsonReader& row);

    std::string Name;
    /// Address of the player's picture.
    std::string Image;
    int Score = 0;
    /// The row's place as the server counts it.
    int Rank = 0;
};

} // namespace qt
