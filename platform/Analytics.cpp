#include "platform/Analytics.h"

namespace qt {

void Analytics::LogLevel(int /*level*/, LogLevelType /*type*/) {}

void Analytics::LogEvent(const std::string& /*category*/, const std::string& /*action*/,
                         const std::string& /*label*/, std::int64_t /*value*/) {}

} // namespace qt
