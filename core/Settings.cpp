/*
 * Resolves the request key once, on first call; an empty environment variable counts as unset.
 */
#include "core/Settings.h"

#include <cstdlib>

namespace qt {

const std::string& Settings::RequestKey() {
    static const std::string key = [] {
        const char* configured = std::getenv("QUARTERTURN_REQUEST_KEY");
        return std::string(configured && *configured ? configured : DefaultRequestKey);
    }();
    return key;
}

} // namespace qt
