// The typed preference wrapper: defaults of missing keys, the stored forms of flags and 64-bit
// values, removal, persistence in the file, and bad text under a 64-bit key.

#include "core/OPlayerPrefs.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "tests/support/TestWorld.h"
#include "SaveFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace qt {
namespace {

TEST(OPlayerPrefs, MissingKeysReadTheirDefaults) {
    test::SaveFolder folder;
    EXPECT_FALSE(OPlayerPrefs::GetBool("flag"));
    EXPECT_TRUE(OPlayerPrefs::GetBool("flag", true));
    EXPECT_EQ(OPlayerPrefs::GetInt("count"), 0);
    EXPECT_EQ(OPlayerPrefs::GetInt("count", -3), -3);
    EXPECT_EQ(OPlayerPrefs::GetFloat("ratio"), 0.0f);
    EXPECT_EQ(OPlayerPrefs::GetFloat("ratio", 2.5f), 2.5f);
    EXPECT_EQ(OPlayerPrefs::GetString("name"), "");
    EXPECT_EQ(OPlayerPrefs::GetString("name", "x"), "x");
    EXPECT_EQ(OPlayerPrefs::GetLong("dt"), 0);
    // This default does not fit in 32 bits, so a narrowing on the way through GetLong would show.
    EXPECT_EQ(OPlayerPrefs::GetLong("dt", -7'000'000'000), -7'000'000'000);
    // The reads above, including those given a default, must not have created the key.
    EXPECT_FALSE(OPlayerPrefs::HasKey("flag"));
}

TEST(OPlayerPrefs, FlagsAreIntsAndLongsAreDecimalText) {
    test::SaveFolder folder;
    OPlayerPrefs::SetBool("on", true);
    OPlayerPrefs::SetBool("off", false);
    // Reads the underlying store directly to pin the stored form. The default -1 tells a missing
    // key apart from a stored 0 or 1.
    EXPECT_EQ(PlayerPrefs::GetInt("on", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("off", -1), 0);
    EXPECT_TRUE(OPlayerPrefs::GetBool("on"));
    // A stored 0 wins over the default.
    EXPECT_FALSE(OPlayerPrefs::GetBool("off", true));
    // Any non-zero int reads true, as the store's other writers may leave one.
    PlayerPrefs::SetInt("other", 5);
    EXPECT_TRUE(OPlayerPrefs::GetBool("other"));

    // The values cover zero, a number beyond 32 bits and both ends of the 64-bit range. None of
    // them equals the default 1 passed to GetLong below, so a failed parse cannot pass for a
    // correct read.
    for (std::int64_t value : {std::int64_t{0}, std::int64_t{-9'000'000'000}, std::numeric_limits<std::int64_t>::max(),
                               std::numeric_limits<std::int64_t>::min()}) {
        OPlayerPrefs::SetLong("dt", value);
        EXPECT_EQ(PlayerPrefs::GetString("dt"), std::to_string(value));
        EXPECT_EQ(OPlayerPrefs::GetLong("dt", 1), value);
    }
}

TEST(OPlayerPrefs, ValuesSurviveAReloadAndRemovalForgetsThem) {
    test::SaveFolder folder;
    OPlayerPrefs::SetInt("count", 42);
    OPlayerPrefs::SetFloat("ratio", 0.25f);
    OPlayerPrefs::SetString("name", "蛇");
    OPlayerPrefs::SetLong("dt", 1'700'000'000'123);
    // Save has to come before the folder changes, since the later reads depend on what the file
    // holds.
    OPlayerPrefs::Save();
    {
        // Reading another folder and coming back reads the file again.
        test::SaveFolder elsewhere;
        // Values held in memory for the first folder must not show through in the second.
        EXPECT_FALSE(OPlayerPrefs::HasKey("count"));
    }
    // Points the store back at the first folder explicitly, so the reads below come from the file
    // saved there.
    Application::SetPersistentDataPath(folder.path().string());
    EXPECT_EQ(OPlayerPrefs::GetInt("count"), 42);
    EXPECT_EQ(OPlayerPrefs::GetFloat("ratio"), 0.25f);
    EXPECT_EQ(OPlayerPrefs::GetString("name"), "蛇");
    EXPECT_EQ(OPlayerPrefs::GetLong("dt"), 1'700'000'000'123);

    // Removing one key must leave the others in place, so name is checked before everything is
    // cleared.
    OPlayerPrefs::RemoveKey("count");
    EXPECT_FALSE(OPlayerPrefs::HasKey("count"));
    EXPECT_TRUE(OPlayerPrefs::HasKey("name"));
    OPlayerPrefs::RemoveAllKeys();
    for (const char* key : {"ratio", "name", "dt"}) EXPECT_FALSE(OPlayerPrefs::HasKey(key)) << key;
}

TEST(OPlayerPrefs, ALongKeyHoldingOtherTextReadsTheDefaultWithALogLine) {
    test::SaveFolder folder;
    // The whole text has to be a number in range: trailing letters, a fraction and a leading space
    // are all refused, and twenty nines exceed the 64-bit maximum, which has nineteen digits.
    for (const char* text : {"", "12abc", "1.5", "99999999999999999999", " 7"}) {
        // A new capture for each text, so a log line from an earlier round cannot satisfy the
        // check.
        test::LogCapture log;
        OPlayerPrefs::SetString("dt", text);
        // The default 11 differs from the 12, 1 or 7 that a lenient parse would return.
        EXPECT_EQ(OPlayerPrefs::GetLong("dt", 11), 11) << '"' << text << '"';
        EXPECT_TRUE(log.Contains("\"dt\"")) << '"' << text << '"';
    }
}

} // namespace
} // namespace qt
