// Usage events land in the data folder's JSON-lines file, one event a line, until the player
// switches the reporting off.

#include "core/OPlayerPrefs.h"
#include "platform/Analytics.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <vector>

namespace qt::test {
namespace {

// Reads the event file back and parses each line as a JSON document of its own, so an event broken
// over two lines would make the parse throw. A file that cannot be opened gives an empty vector,
// because the first getline fails. Each test builds its TestWorld first, then reports through the
// one Analytics instance and looks at the file or the log. The switch is static and is changed
// before the report it is meant to affect.
std::vector<nlohmann::json> Events() {
    std::vector<nlohmann::json> events;
    std::ifstream file(Analytics::FilePath());
    for (std::string line; std::getline(file, line);) events.push_back(nlohmann::json::parse(line));
    return events;
}

TEST(AnalyticsTest, EachReportIsOneJsonLineWithItsArguments) {
    TestWorld w;
    Analytics* analytics = Analytics::Instance();
    analytics->LogScreen("Play Tutorial");
    analytics->LogLevel(12, LogLevelType::Lose);
    // The label holds a real line break. JSON writes it as an escape, so the file gets no extra
    // line, and parsing turns it back into the same text.
    analytics->LogEvent(Analytics::Purchase, Analytics::PurchaseTypeSkin, "Skin index 03\nline two", 300);
    const auto events = Events();
    ASSERT_EQ(events.size(), 3u) << "a label with a line break stays on its line";
    EXPECT_EQ(events[0]["kind"], "screen");
    EXPECT_EQ(events[0]["screen"], "Play Tutorial");
    EXPECT_EQ(events[1]["level"], 12);
    EXPECT_EQ(events[1]["type"], "Lose");
    EXPECT_EQ(events[2]["category"], "Purchase");
    EXPECT_EQ(events[2]["action"], "Skin");
    EXPECT_EQ(events[2]["label"], "Skin index 03\nline two");
    EXPECT_EQ(events[2]["value"], 300);
    EXPECT_TRUE(events[2].contains("time"));
}

TEST(AnalyticsTest, TheSwitchStopsTheReportsAndIsRemembered) {
    TestWorld w;
    EXPECT_TRUE(Analytics::IsEnabled()) << "on for a new player";
    Analytics::SetEnabled(false);
    Analytics::Instance()->LogEvent(Analytics::Popup, Analytics::PopupUserStats, "Open");
    // The file must be absent, not merely empty. The single event at the end also shows that the
    // report made while off was not kept for later.
    EXPECT_FALSE(std::filesystem::exists(Analytics::FilePath()));
    // The fallback is true, so false can only come from the stored value.
    EXPECT_FALSE(OPlayerPrefs::GetBool(Analytics::EnabledKey, true));
    Analytics::SetEnabled(true);
    Analytics::Instance()->LogEvent(Analytics::Popup, Analytics::PopupUserStats, "Open");
    EXPECT_EQ(Events().size(), 1u);
}

TEST(AnalyticsTest, AnUnwritableFileCostsTheEventNotTheGame) {
    TestWorld w;
    std::filesystem::create_directories(Analytics::FilePath()); // a folder where the file should be
    LogCapture log;
    Analytics::Instance()->LogLevel(1, LogLevelType::Play);
    EXPECT_TRUE(log.Contains("Analytics: cannot append"));
}

} // namespace
} // namespace qt::test
