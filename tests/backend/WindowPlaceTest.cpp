// The window's stored place: what is kept between runs and where a window opens when the
// stored place is off every display.

#include "engine/PlayerPrefs.h"
#include "engine/backend/WindowPlace.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace qt::test {
namespace {

// A place is text of the form "x y width height". Negative positions are valid, but a size must be
// above zero, and a missing, extra, non-numeric or overflowing number rejects the whole text.
TEST(WindowPlaceTest, ParsesOnlyFourNumbersWithASize) {
    const struct {
        const char* text;
        std::optional<WindowPlace> place;
    } cases[] = {
        {"10 20 300 500", WindowPlace{10, 20, 300, 500}},
        {"-1900 -40 421 750", WindowPlace{-1900, -40, 421, 750}}, // a display left of the main one
        {"10 20 0 500", std::nullopt},
        {"10 20 300 -5", std::nullopt},
        {"10 20 300", std::nullopt},
        {"10 20 300 500 7", std::nullopt},
        {"ten 20 300 500", std::nullopt},
        {"", std::nullopt},
        {"99999999999 0 300 500", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WindowPlace::Parse(c.text), c.place);
        if (c.place) {
            // Writing a parsed place out and parsing it again must give the same place, minus
            // signs included.
            EXPECT_EQ(WindowPlace::Parse(c.place->ToString()), c.place);
        }
    }
}

TEST(WindowPlaceTest, StoredPlaceSurvivesARunAndADamagedOneIsIgnored) {
    TestWorld w;
    EXPECT_EQ(WindowPlace::Load(), std::nullopt);
    WindowPlace::Save({120, 80, 421, 750});
    EXPECT_EQ(WindowPlace::Load(), (WindowPlace{120, 80, 421, 750}));

    PlayerPrefs::SetString(WindowPlace::PrefsKey, "120 80 wide");
    // The capture starts after the damaged text is stored, so the line it finds comes from the
    // Load that follows.
    LogCapture log;
    EXPECT_EQ(WindowPlace::Load(), std::nullopt);
    EXPECT_TRUE(log.Contains("window place"));
}

TEST(WindowPlaceTest, ChoosesTheStoredPlaceOnlyWhenItIsOnADisplay) {
    // Each rectangle is x, y, width, height. The second display lies left of the main one, so its
    // x values are negative.
    const WindowPlace main{0, 0, 1920, 1040}, left{-1280, 0, 1280, 1024};
    const std::vector<WindowPlace> both{main, left}, mainOnly{main};
    const struct {
        const char* name;
        std::optional<WindowPlace> stored;
        std::vector<WindowPlace> displays;
        WindowPlace expected;
    } cases[] = {
        {"nothing stored: the fallback size centred", std::nullopt, both, {749, 99, 421, 842}},
        {"on the main display", WindowPlace{100, 50, 500, 900}, both, {100, 50, 500, 900}},
        {"on the second display", WindowPlace{-1000, 20, 500, 900}, both, {-1000, 20, 500, 900}},
        {"that display is gone: centred, size kept", WindowPlace{-1000, 20, 500, 900}, mainOnly, {710, 70, 500, 900}},
        {"far off every display", WindowPlace{5000, 5000, 500, 900}, both, {710, 70, 500, 900}},
        {"only a sliver on screen", WindowPlace{1900, 100, 500, 900}, both, {710, 70, 500, 900}},
        {"a grip on screen is enough", WindowPlace{1856, 100, 500, 900}, both, {1856, 100, 500, 900}},
        {"taller than the display: shrunk", WindowPlace{10, 10, 500, 1334}, both, {10, 10, 500, 1040}},
        {"never below the minimum", WindowPlace{10, 10, 20, 30}, both, {10, 10, 187, 333}},
        {"no display reported: the fallback", WindowPlace{5000, 5000, 500, 900}, {}, {0, 0, 421, 842}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The last four arguments are the fallback size, 421 by 842, and the minimum, 187 by 333.
        // Centring rounds down: (1920 - 421) / 2 gives 749 and (1040 - 842) / 2 gives 99. A window
        // at x 1900 shows 20 pixels of the 1920 and is centred anew, while one at 1856 shows 64
        // and stays. Shrinking to 1040 high leaves the position at 10, 10.
        EXPECT_EQ(WindowPlace::Choose(c.stored, c.displays, 421, 842, 187, 333), c.expected);
    }
}

} // namespace
} // namespace qt::test
