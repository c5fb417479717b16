#pragma once
// The reply to a page of the friends' overall score ranking (signed in).

#include "online/ApiLeaderboardScore.h"
#include "online/ApiListResult.h"

namespace qt {

class ApiNonLevelLeaderboardScoreResult : public ApiListResult<ApiLeaderboardScore, true> {
public:
    using ApiListResult::ApiListResult;
};

} // namespace qt
