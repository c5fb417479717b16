#pragma once
// The reply to a page of everybody's overall score ranking.

#include "online/ApiLeaderboardScore.h"
#include "online/ApiListResult.h"

namespace qt {

class ApiGlobalNonLevelLeaderboardScoreResult : public ApiListResult<ApiLeaderboardScore, false> {
public:
    using ApiListResult::ApiListResult;
};

} // namespace qt
