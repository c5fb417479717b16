#pragma once
// Remote settings, read from the kit.

#include <string>

namespace qt {

class ServiceSetting {
public:
    /// The setting's text, or `defaultValue` when the kit has none.
    static std::string getSetting(const std::string& key, const std::string& defaultValue, int cacheTimes);
    /// The setting as a decimal 32-bit integer; `defaultValue` when it is missing or not one.
    static int getSetting(const std::string& key, int defaultValue, int cacheTimes);
};

} // namespace qt
