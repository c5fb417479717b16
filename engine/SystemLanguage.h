#pragma once
// The device's language, named the way the game's scripts know it ("English", "ChineseSimplified").

#include <string>
#include <string_view>

namespace qt {

/// The user's preferred language.
class SystemLanguage {
public:
    /// The name of the platform's first preferred language, or "Unknown".
    static std::string Name();
    /// The name for an ISO 639 language code and an optional ISO 3166 country ("zh", "TW").
    static std::string NameOf(std::string_view language, std::string_view country);
};

} // namespace qt
