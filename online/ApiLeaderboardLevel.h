#pragma once
// One row of a level's ranking; its picture is the 100-pixel one ("avatar_100").

#include "engine/net/JsonReader.h"

#include <string>

namespace qt {

class ApiLeaderboardLevel {
public:
    /// Reads one element of a ranking's "data" array; throws ApiResult::Unreadable.
    explicit ApiLeaderboardLevel(const JsonReader& row);

    std::string Name;
    /// Address of the player's picture.
    std::string Image;
    int Score = 0;
    /// The row's place as the server counts it.
    int Rank = 0;
};

} // namespace qt
