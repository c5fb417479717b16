#pragma once
// The reply to a page of the friends' overall star ranking (signed in).

#include "online/ApiLeaderboardStar.h"
#include "online/ApiListResult.h"

namespace qt {

class ApiNonLevelLeaderboardStarResult : public ApiListResult<ApiLeaderboardStar, true> {
public:
    using ApiListResult::ApiListResult;
};

} // namespace qt
