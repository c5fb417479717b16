#pragma once
// The reply to a sign-out: any code below Settings.FailCode forgets the token and marks the
// player signed out.

#include "online/ApiResult.h"

namespace qt {

class ApiLogoutResut : public ApiResult {
public:
    explicit ApiLogoutResut(const JsonReader& reply);
};

} // namespace qt
