// The preference store: typed values, persistence, damaged files.

#include "engine/FileSystem.h"
#include "engine/PlayerPrefs.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace qt {
namespace {

// Stores values through the static preference calls and reads them back, in some tests after
// writing raw text straight to the backing file. A read that finds the wrong type, a damaged file
// or a number out of range gives the caller's default instead. Raw writes come before the first
// read in their world, so the store meets the prepared text when it loads.
TEST(PlayerPrefsTest, ValuesAreTypedAndSurviveAReload) {
    test::TestWorld w;
    PlayerPrefs::SetInt("evaluate_1", 3);
    PlayerPrefs::SetFloat("time", 1.5f);
    PlayerPrefs::SetString("dt", "2026-12-23");
    EXPECT_EQ(PlayerPrefs::GetInt("time", -1), -1) << "a float is not an int";
    // No save call stands between the setters and this read, so the values have to reach the file
    // without one.
    auto saved = FileSystem::ReadAll(PlayerPrefs::FilePath());
    ASSERT_TRUE(saved);
    // A second store over the same file sees the same values.
    test::TestWorld other;
    ASSERT_TRUE(FileSystem::WriteAtomically(PlayerPrefs::FilePath(), *saved));
    EXPECT_EQ(PlayerPrefs::GetInt("evaluate_1"), 3);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("time"), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("dt"), "2026-12-23");
    PlayerPrefs::DeleteKey("dt");
    EXPECT_FALSE(PlayerPrefs::HasKey("dt"));
}

TEST(PlayerPrefsTest, ADamagedFileGivesDefaultsAndALogLine) {
    test::TestWorld w;
    ASSERT_TRUE(FileSystem::WriteAtomically(PlayerPrefs::FilePath(), "{not json"));
    test::LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("CompletedValue", 7), 7);
    EXPECT_TRUE(log.Contains("damaged"));
}

TEST(PlayerPrefsTest, NumbersBeyondTheirTypeReadAsMissing) {
    test::TestWorld w;
    // An int ends at 2147483647 and a float near 3.4e38, so 3000000000 and -1e39 are valid JSON
    // but fit neither getter. They must give the default 7, not a wrapped or infinite value.
    ASSERT_TRUE(FileSystem::WriteAtomically(PlayerPrefs::FilePath(),
                                            R"({"big": 3000000000, "low": -3000000000, "huge": 18446744073709551615,
                                                "far": 1e300, "near": -1e39, "ok": 2.5})"));
    for (const char* key : {"big", "low", "huge"}) EXPECT_EQ(PlayerPrefs::GetInt(key, 7), 7) << key;
    EXPECT_EQ(PlayerPrefs::GetFloat("far", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("near", 7), 7);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("ok", 7), 2.5f);
}

} // namespace
} // namespace qt
