/*
 * Asks the kit for a setting's text, passing the default along, and takes ownership of the
 * returned buffer. The integer form goes through the text form and parses strictly.
 */
#include "platform/ServiceSetting.h"

#include "korvat/korvat.h"
#include "platform/KVGlobal.h"

#include <charconv>

namespace qt {

std::string ServiceSetting::getSetting(const std::string& key, const std::string& defaultValue, int cacheTimes) {
    return KVGlobal::GetCppAllocStringAndFree(
        KVHubServiceSetting_getSetting(key.c_str(), defaultValue.c_str(), cacheTimes));
}

int ServiceSetting::getSetting(const std::string& key, int defaultValue, int cacheTimes) {
    std::string text = getSetting(key, std::to_string(defaultValue), cacheTimes);
    std::size_t first = text.find_first_not_of(" \t\r\n");
    std::size_t last = text.find_last_not_of(" \t\r\n");
    if (first == std::string::npos) return defaultValue;
    // std::from_chars accepts no leading plus, so " +12 " is read from the 1 and gives 12.
    if (text[first] == '+') ++first;
    int value = 0;
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    auto [stop, error] = std::from_chars(begin, end, value);
    // Both a partial match such as "12abc" and an overflow such as "3000000000" give the default.
    return error == std::errc() && stop == end ? value : defaultValue;
}

} // namespace qt
