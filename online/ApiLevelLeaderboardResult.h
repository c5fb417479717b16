#pragma once
// The reply to a page of the friends' ranking of one level (signed in).

#include "online/ApiLeaderboardLevel.h"
#include "online/ApiListResult.h"

namespace qt {

class ApiLevelLeaderboardResult : public ApiListResult<ApiLeaderboardLevel, true> {
public:
    using ApiListResult::ApiListResult;
};

} // namespace qt
