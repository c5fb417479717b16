#pragma once
// The reply to a page of everybody's ranking of one level.

#include "online/ApiLeaderboardLevel.h"
#include "online/ApiListResult.h"

namespace qt {

class ApiGlobalLevelLeaderboardResult : public ApiListResult<ApiLeaderboardLevel, false> {
public:
    using ApiListResult::ApiListResult;
};

} // namespace qt
