#pragma once
// The reply to the friends-per-level request: the levels the friends have reached (signed in).

#include "online/ApiFriendHightestLevelHashtable.h"
#include "online/ApiListResult.h"

namespace qt {

class ApiFriendHightestLevelResult : public ApiListResult<ApiFriendHightestLevelHashtable, true> {
public:
    using ApiListResult::ApiListResult;
};

} // namespace qt
