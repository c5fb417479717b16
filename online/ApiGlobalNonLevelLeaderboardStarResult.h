#pragma once
// The reply to a page of everybody's overall star ranking.

#include "online/ApiLeaderboardStar.h"
#include "online/ApiListResult.h"

namespace qt {

class ApiGlobalNonLevelLeaderboardStarResult : public ApiListResult<ApiLeaderboardStar, false> {
public:
    using ApiListResult::ApiListResult;
};

} // namespace qt
