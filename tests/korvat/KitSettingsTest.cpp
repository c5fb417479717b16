// The kit's settings file: written with defaults on the first run, read on the next, and a
// malformed file or field reported through the log callback with the defaults standing in.

#include "tests/korvat/KitFixture.h"

#include <nlohmann/json.hpp>

namespace qt::test {
namespace {

using SettingsTest = KitFixture;

// Start's argument is the channel. It has to come out in the written file and as the last part of
// "7/1/30000" in the settings callback.
TEST_F(SettingsTest, TheFirstRunWritesTheDefaultsWithTheGamesIdentity) {
    Start(30000);
    ASSERT_TRUE(std::filesystem::exists(settingsFile()));
    auto file = nlohmann::json::parse(Read(settingsFile()));
    EXPECT_EQ(file["serviceId"], 7);
    EXPECT_EQ(file["channelId"], 30000);
    EXPECT_EQ(file["settings"]["ggkz"], 1);
    // The user id has no fixed value to compare with, so it only has to be positive here. Further
    // down, KVHub_getUserId must return the same number that was written to the file.
    EXPECT_GT(file["userId"].get<long long>(), 0);

    // The callback delivers one string: the identity up to the first '|', then the properties as
    // NAME=value lines.
    EXPECT_EQ(Recorder().settings.substr(0, Recorder().settings.find('|')), "7/1/30000");
    EXPECT_NE(Recorder().settings.find("PAC_URL=https://"), std::string::npos);
    EXPECT_EQ(Setting("ggkz"), "1");
    // The second argument is what comes back for a name that the settings don't hold.
    EXPECT_EQ(Setting("nothing-like-it", "12"), "12");
    EXPECT_EQ(KVLog_level(), 1);
    EXPECT_EQ(KVAppInfo_getState(), 2);
    EXPECT_EQ(KVHub_getUserId(), file["userId"].get<long long>());
    char* root = KVFile_getRoot();
    EXPECT_EQ(std::string(root), (folder / "korvat").string());
    // The root's text belongs to the caller, so it is freed here, after the comparison above has
    // made its own copy of it.
    Free(root);
    EXPECT_TRUE(Recorder().offThread) << "the settings callback comes on the kit's thread";
}

TEST_F(SettingsTest, ASecondRunReadsWhatTheFileSays) {
    // serviceId is left out on purpose. The callback still begins with 7, so a field missing from
    // the file keeps its default while the others are taken from the file.
    WriteSettings(R"({"channelId": 34000, "appVersion": 12, "state": 1, "userId": 99, "logLevel": 3,
                      "properties": {"PAC_URL": "https://example.org/p", "note": ""},
                      "settings": {"pjkz": "abc", "cpkz": 3}})");
    Start();
    // The whole string is compared: a newline stands between properties but not after the last,
    // and a property with an empty value is still passed, as "note=".
    EXPECT_EQ(Recorder().settings, "7/1/34000|PAC_URL=https://example.org/p\nnote=");
    EXPECT_EQ(KVApp_getAppVersion(), 12);
    EXPECT_EQ(KVAppInfo_getState(), 1);
    EXPECT_EQ(KVHub_getUserId(), 99);
    EXPECT_EQ(KVLog_level(), 3);
    EXPECT_EQ(Setting("pjkz"), "abc") << "a setting's text passes as it stands";
    // The file holds the number 3, and it is handed out as the text "3".
    EXPECT_EQ(Setting("cpkz"), "3");
    // A default ggkz of 1 would come back as "1". Getting the fallback "0" shows that the
    // "settings" object is taken whole and not merged with the defaults.
    EXPECT_EQ(Setting("ggkz", "0"), "0") << "the file's settings replace the defaults";
}

struct Malformed {
    const char* name;
    const char* text;
    const char* reported;
};

// Each case is a complete run of the kit, from writing the file to KVApp_destroy. The checks are
// EXPECTs, which don't leave the loop, so a failing case still shuts the kit down before the next
// one starts.
TEST_F(SettingsTest, AMalformedFileOrFieldIsReportedAndTheDefaultStands) {
    const Malformed cases[] = {
        {"not JSON", "{\"channelId\": 34000,", "not valid JSON"},
        {"not an object", "[1, 2, 3]", "not a JSON object"},
        {"a text for a number", R"({"channelId": "34000"})", "\"channelId\" should be a whole number"},
        {"a number out of range", R"({"channelId": 99999999999})", "\"channelId\" should be a whole number"},
        {"a log level out of range", R"({"logLevel": 9})", "\"logLevel\" is 0 to 5"},
        {"a list for the settings", R"({"settings": [1]})", "\"settings\" should be an object"},
        {"a promotion without a banner", R"({"promotions": [{"icon": "a.png"}]})", "needs an \"icon\" and a \"banner\""},
        {"an ad kind that is not an object", R"({"ads": {"video": 3}})", "\"ads\".\"video\" should be an object"},
        {"a negative countdown", R"({"ads": {"video": {"seconds": -1}}})", "\"seconds\" cannot be negative"},
        {"a countdown beyond a float", R"({"ads": {"video": {"seconds": 1e300}}})", "\"seconds\" should be a number"},
    };
    for (const Malformed& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a message or settings string left from the previous case could satisfy the
        // checks of this one.
        Recorder().Clear();
        WriteSettings(c.text);
        // The callback is registered before Start, because the file is read and its errors are
        // logged during the start.
        KVLog_RegisterFunc(&OnLog);
        Start();
        EXPECT_TRUE(Recorder().Logged(c.reported));
        // The "not JSON" case has a readable channelId of 34000 before the text breaks off, yet
        // 30000 is expected: nothing is salvaged from a file that doesn't parse.
        EXPECT_EQ(Recorder().settings.substr(0, Recorder().settings.find('|')), "7/1/30000");
        EXPECT_EQ(KVLog_level(), 1);
        EXPECT_EQ(Read(settingsFile()), c.text) << "the file is left as it was written";
        KVApp_destroy();
    }
}

TEST_F(SettingsTest, PromotionsArriveAsLocalPicturePairs) {
    // An ofstream doesn't create directories, so the folder is made first. The temporary stream on
    // the next line closes at the end of its statement, which puts the picture on disk before
    // Start.
    std::filesystem::create_directories(folder / "korvat");
    std::ofstream(folder / "korvat" / "mine.png") << "picture";
    WriteSettings(R"({"promotions": [{"icon": "mine.png", "banner": "/abs/banner.png"},
                                     {"icon": "a,b.png", "banner": "x.png"},
                                     {"icon": "shipped.png", "banner": "shipped_banner.png"}]})");
    Start();
    std::string mine = (folder / "korvat" / "mine.png").string();
    std::string list = Recorder().promotions;
    // The list joins pairs with ';' and the two paths of a pair with ','. A relative name found in
    // the kit's folder becomes a full path, while an absolute one passes unchanged, even though
    // this test never creates /abs/banner.png.
    EXPECT_EQ(list.substr(0, list.find(';')), mine + ",/abs/banner.png");
    EXPECT_EQ(list.find("a,b.png"), std::string::npos) << "a path with a separator in it is skipped";
    EXPECT_TRUE(Recorder().Logged("promotion a,b.png cannot be passed on"));
    EXPECT_NE(list.find("/korvat/pictures/shipped.png,"), std::string::npos) << "others come with the kit";
}

TEST_F(SettingsTest, TheDefaultPromotionsAreTheKitsOwnPictures) {
    Start();
    std::string list = Recorder().promotions;
    ASSERT_FALSE(list.empty());
    std::stringstream parts(list);
    int count = 0;
    // A ';' at the end of the list would not add an empty part to the count. A part without a
    // comma would give the whole part as both icon and banner, since npos + 1 wraps round to 0.
    for (std::string part; std::getline(parts, part, ';'); ++count) {
        std::string icon = part.substr(0, part.find(','));
        std::string banner = part.substr(part.find(',') + 1);
        EXPECT_TRUE(std::filesystem::exists(icon)) << icon;
        EXPECT_TRUE(std::filesystem::exists(banner)) << banner;
    }
    EXPECT_EQ(count, 3);
}

} // namespace
} // namespace qt::test
