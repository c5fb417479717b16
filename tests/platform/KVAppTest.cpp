// The bridge's start-up, settings, properties, promotions and logger over the real kit.

#include "platform/EngineHelper.h"
#include "tests/platform/BridgeFixture.h"

#include <regex>

namespace qt::test {
namespace {

using AppTest = BridgeFixture;

// Drives the bridge's static interface and compares what it stored or logged with what the kit was
// given. Settings go into the kit's file before Initialize, because the kit reads them as it
// starts, and its answers are looked at only after a frame has carried them to the main thread.
// The parsers for properties and promotions are also called directly with text, which needs no
// running kit.
TEST_F(AppTest, InitialiseActsOnceAndTheKitsAnswersArriveOnTheMainThreadAFrameLater) {
    LogCapture log;
    KVApp::initialize(4242, 1, 30000, "");
    EXPECT_TRUE(KVApp::isInMainThread());
    EXPECT_EQ(KVAppInfo::getChannelId(), 0) << "the kit answers on its own thread";
    w.Frames(1);
    EXPECT_EQ(KVAppInfo::getServiceId(), 4242);
    EXPECT_EQ(KVAppInfo::getChannelId(), 30000);
    EXPECT_EQ(InPromotion::getInPromotions().size(), 3u);
    EXPECT_EQ(KVAppInfo::getProperty("PAC_URL", ""), "https://example.com/quarterturn/privacy");
    EXPECT_TRUE(log.Contains("[DEBUG] KVApp.initialize >>>>>>>>>>>>>>>>>>>>>>>"));
    EXPECT_TRUE(log.Contains("KVAssetBundleManager rootPaths:"));

    // The second call brings another channel and gets a frame of its own, so a late answer would
    // show up as 45000.
    KVApp::initialize(1, 1, 45000, "");
    w.Frames(1);
    EXPECT_EQ(KVAppInfo::getChannelId(), 30000) << "a second call does nothing";
}

TEST_F(AppTest, LogLinesHaveTheDateTheLevelAndTheMessageAndLowLevelsAreDropped) {
    // The number 3 comes through the kit as the level Warn, so debug lines fall below it.
    WriteKitSettings(R"({"logLevel": 3})");
    LogCapture log;
    Initialize();
    EXPECT_EQ(KVLog::_level.load(), KVLog::Level::Warn);
    KVLog::debug("dropped line");
    KVLog::log(KVLog::Level::Warn, "kept line");
    EXPECT_FALSE(log.Contains("dropped line"));
    // The level is padded on the left to five characters, "[ WARN]" beside "[DEBUG]". regex_match
    // has to cover the whole line, so nothing may stand before the date or after the message.
    std::regex form(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d \[ WARN\] kept line)");
    bool found = false;
    for (const std::string& line : log.lines()) found = found || std::regex_match(line, form);
    EXPECT_TRUE(found);
    KVApp_openWebBrowser("file:///x", 0);
    EXPECT_TRUE(log.Contains("[korvat] browser: not opened")) << "the kit's lines are written as they stand";
}

// The answer is raw JSON with its quotes, which keeps the text "3" and the number 3 apart.
struct SettingCase {
    const char* answer; // what the kit's file holds, as JSON
    int expected;
};

TEST_F(AppTest, ASettingThatIsNotAnIntegerGivesTheDefault) {
    // The whole text has to be an integer: spaces around 12 are accepted, but "3x" gives the
    // default and not 3. 99999999999 does not fit an int, and 2.5 is not cut down to 2.
    const SettingCase cases[] = {{R"("abc")", 0}, {R"("3")", 3}, {"3", 3}, {R"(" 12 ")", 12}, {R"("3x")", 0},
                                 {R"("99999999999")", 0}, {R"("-4")", -4}, {R"("")", 0}, {"2.5", 0}};
    std::string json = R"({"settings": {)";
    // Entry i is named "k" and its index, with a comma before each but the first: "k0":
    // "abc","k1": "3" and so on. The loop below asks for the same names.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        json += (i ? "," : "") + std::string("\"k") + std::to_string(i) + "\": " + cases[i].answer;
    WriteKitSettings(json + "}}");
    Initialize();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(KVAppInfo::getSetting("k" + std::to_string(i), 0, 0), cases[i].expected) << cases[i].answer;
    // The default is 7 here, so it cannot be mistaken for a zero that came from a failed
    // conversion.
    EXPECT_EQ(KVAppInfo::getSetting("missing", 7, 1), 7);
}

TEST_F(AppTest, PropertyLinesSplitAtTheFirstEqualsSign) {
    // Four lines make three entries. The line b has no sign and is stored with an empty value,
    // which differs from d: that key is absent and gives back the caller's default.
    KVAppInfo::ApplySettings(1, 2, 3, "a=1\nb\nc=x=y\na=2");
    EXPECT_EQ(KVAppInfo::prop.size(), 3u);
    EXPECT_EQ(KVAppInfo::getProperty("a", "?"), "1") << "a repeated key keeps its first value";
    EXPECT_EQ(KVAppInfo::getProperty("b", "?"), "");
    EXPECT_EQ(KVAppInfo::getProperty("c", "?"), "x=y");
    EXPECT_EQ(KVAppInfo::getProperty("d", "?"), "?");
    EXPECT_EQ(KVAppInfo::serviceVersion, 2);
}

TEST_F(AppTest, PromotionPartsWithoutExactlyTwoFieldsAreSkipped) {
    // "bad" has one field and the third part has three, so both drop out and i3 moves up to index
    // 1. Later an empty text replaces the list with an empty one instead of leaving the old
    // entries.
    InPromotion::ApplyList("i1,b1;bad;i2,b2,extra;i3,b3");
    const auto& list = InPromotion::getInPromotions();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Icon(), "i1");
    EXPECT_EQ(list[0].Banner(), "b1");
    EXPECT_EQ(list[1].Icon(), "i3");
    EXPECT_EQ(list[1].Banner(), "b3");
    InPromotion::ApplyList("");
    EXPECT_TRUE(InPromotion::getInPromotions().empty());
}

TEST_F(AppTest, DestroyActsOnceAndExitQuitsThroughThePlatformOnTheDesktop) {
    Initialize();
    LogCapture log;
    KVApp::destroy();
    KVApp::destroy();
    int destroyed = 0;
    // The comparison adds 0 or 1. "True" is part of the text searched for, so only a call that
    // reports True is counted.
    for (const std::string& line : log.lines()) destroyed += line.find("KVApp.destroy >>>>>>>>>>>>>>>>>>>>>>> True") != std::string::npos;
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(KVGlobal::platform, KVPlatform::Unkonw);
    KVApp::exit();
    EXPECT_TRUE(Application::IsQuitRequested());
}

TEST_F(AppTest, TheSelfTestGoesThroughTheKitAndTheStringCallback) {
    LogCapture log;
    // Initialize is not called first, so the callback registration found in the log comes from the
    // self-test.
    KVGlobal::Test();
    EXPECT_TRUE(log.Contains("StringHelper.RegisterStringCallback"));
    EXPECT_TRUE(log.Contains("a:1 b:2"));
    EXPECT_TRUE(log.Contains("StringHelper.CreateString aaa"));
    EXPECT_TRUE(log.Contains("wrapString: aaa -> kkkkk"));
}

TEST_F(AppTest, TheDebugBoxHasFourLinesAndAColourThatChangesEveryThreeSeconds) {
    Initialize();
    EngineHelper::InitEnvironment();
    KVAppInfo::serviceId = 10001;
    KVAppInfo::channelId = 30000;
    KVAppInfo::DebugColorCounter = 0;
    // The rate is rounded to one decimal and needless zeros are left out on both sides: 59.96
    // gives "60", 12.34 gives "12.3" and 0.5 gives ".5".
    KVAppInfo::DebugBox box = KVAppInfo::NextDebugBox(59.96f);
    EXPECT_NE(box.text.find("-Engine"), std::string::npos);
    EXPECT_NE(box.text.find("\n10001 - 30000\nuser: "), std::string::npos);
    EXPECT_EQ(box.text.substr(box.text.rfind('\n') + 1), "FPS: 60");
    EXPECT_TRUE(box.black);
    // The offset is taken from the first box. It fits the later ones only while the lines above
    // the rate keep their length.
    EXPECT_EQ(KVAppInfo::NextDebugBox(12.34f).text.substr(box.text.rfind('\n') + 1), "FPS: 12.3");
    EXPECT_EQ(KVAppInfo::NextDebugBox(0.5f).text.substr(box.text.rfind('\n') + 1), "FPS: .5");
    // From 179 the next call already gives the other colour: 180 frames are three seconds at 60
    // frames a second.
    KVAppInfo::DebugColorCounter = 179;
    EXPECT_FALSE(KVAppInfo::NextDebugBox(0).black);
    // From 36000 the counter goes back to 0 instead of growing on.
    KVAppInfo::DebugColorCounter = 36000;
    KVAppInfo::NextDebugBox(0);
    EXPECT_EQ(KVAppInfo::DebugColorCounter, 0);
}

} // namespace
} // namespace qt::test
