// Language names from ISO codes.

#include "engine/SystemLanguage.h"

#include <gtest/gtest.h>

namespace qt {
namespace {

// Runs a table of language and country codes through the name lookup. The country decides between
// the two Chinese names, with Simplified when it is empty, letter case does not matter, and
// unknown or empty codes give "Unknown".
TEST(SystemLanguage, NamesFromCodes) {
    struct Case {
        const char* language;
        const char* country;
        const char* name;
    };
    const Case cases[] = {
        {"en", "US", "English"},          {"EN", "", "English"},          {"zh", "CN", "ChineseSimplified"},
        {"zh", "", "ChineseSimplified"},  {"zh", "TW", "ChineseTraditional"}, {"zh", "hk", "ChineseTraditional"},
        {"nb", "NO", "Norwegian"},        {"pt", "BR", "Portuguese"},     {"xx", "", "Unknown"},
        {"", "", "Unknown"},
    };
    for (const Case& c : cases) EXPECT_EQ(SystemLanguage::NameOf(c.language, c.country), c.name) << c.language;
    // This call takes no codes, so the test asks only for some name.
    EXPECT_FALSE(SystemLanguage::Name().empty());
}

} // namespace
} // namespace qt
