#pragma once
// The reply to a statistics upload: the server's coins and energy replace the device's, the
// energy clock is evaluated again, and the token is renewed.

#include "online/ApiResult.h"

namespace qt {

class ApiUserStatsResult : public ApiResult {
public:
    explicit ApiUserStatsResult(const JsonReader& reply);
};

} // namespace qt
