#include "platform/Analytics.h"

namespace qt {

void Analytics::LogLevel(int /*level*/, LogLevelType /*type*/) {}

} // namespace qt
