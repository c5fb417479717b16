// The non-ad helpers: the two preference values, colours from hexadecimal text, scene loading.

#include "core/GameHelper.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "tests/support/TestWorld.h"
#include "SaveFolder.h"

#include <gtest/gtest.h>

namespace qt {
namespace {

// With nothing stored, the flag reads as false and the value as 0.
TEST(GameHelper, RatingFlagAndCompletedValueLiveUnderTheirKeys) {
    test::SaveFolder folder;
    EXPECT_FALSE(GameHelper::IsSet5StarsEvaluate());
    EXPECT_EQ(GameHelper::GetCompletedValue(), 0);

    GameHelper::Set5StarsEvaluate(true);
    GameHelper::RecordCompletedValue(17);
    EXPECT_TRUE(GameHelper::IsSet5StarsEvaluate());
    // The fallback of -1 tells a missing key from a stored 0, so this proves that the flag is kept
    // as the integer 1 under that key.
    EXPECT_EQ(PlayerPrefs::GetInt("5StarsEvaluate", -1), 1);
    EXPECT_EQ(GameHelper::GetCompletedValue(), 17);
    EXPECT_EQ(PlayerPrefs::GetInt("CompletedValue"), 17);

    GameHelper::Set5StarsEvaluate(false);
    EXPECT_FALSE(GameHelper::IsSet5StarsEvaluate());
}

// Each pair of digits, in either case, becomes a channel divided by 255, so 80 gives 128 / 255.
// Alpha is 1 even when the text goes on with more digits.
TEST(GameHelper, HexToColorReadsThreeBytes) {
    struct Case {
        const char* hex;
        Color color;
    };
    const Case cases[] = {
        {"FF8000", {1.0f, 128 / 255.0f, 0.0f, 1.0f}},
        {"00ff7f", {0.0f, 1.0f, 127 / 255.0f, 1.0f}},
        {"102030AA", {16 / 255.0f, 32 / 255.0f, 48 / 255.0f, 1.0f}}, // characters after six are ignored
    };
    for (const Case& c : cases) EXPECT_EQ(GameHelper::HexToColor(c.hex), c.color) << c.hex;
}

// Some of these would slip past a lenient number parser: "FF-100" and "0x1234" have six
// characters, but a sign and a prefix are not digits. The capture is made anew for each text, so a
// line logged for an earlier one can't satisfy the check.
TEST(GameHelper, HexToColorOfBadTextIsWhiteWithALogLine) {
    for (const char* hex : {"", "FF80", "#FF8000", "GG0000", "FF-100", "0x1234"}) {
        test::LogCapture log;
        EXPECT_EQ(GameHelper::HexToColor(hex), Color::white()) << hex;
        EXPECT_TRUE(log.Contains("HexToColor")) << hex;
    }
}

TEST(GameHelper, LoadSceneSwitchesToTheBuildIndexAtTheEndOfTheFrame) {
    // The outcome is the same with and without the fader: the call only asks for the switch, Boot
    // stays active until the frame has run, and then Play is built. Each pass has its own world,
    // so a Menu left from the first can't pass for the second's.
    for (bool fader : {false, true}) {
        test::TestWorld w;
        w.world().AddScene("Boot", [](const Scene&) {});
        w.world().AddScene("Play", [](const Scene&) { GameObject::Create("Menu"); });
        w.world().LoadSceneImmediate(0);
        GameHelper::LoadScene(1, fader);
        EXPECT_EQ(w.world().activeScene().name, "Boot");
        w.Frames(1);
        EXPECT_EQ(w.world().activeScene().name, "Play") << fader;
        EXPECT_NE(GameObject::Find("Menu"), nullptr);
    }
}

} // namespace
} // namespace qt
