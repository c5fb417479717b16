/*
 * Turns a window rectangle into text for the preference store and back, and picks where the next
 * window opens. Load hands the stored text to Parse, and Choose tests the result with IsOn against
 * each display in turn, then shrinks it with Fitted. No state is held here, so the stored text is
 * the only link between runs.
 */
#include "engine/backend/WindowPlace.h"

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"

#include <algorithm>
#include <sstream>

namespace qt {

namespace {
constexpr int Grip = 64;

/// `place` no larger than `display` (never below the minimum), in the same corner.
WindowPlace Fitted(WindowPlace place, const WindowPlace& display, int minWidth, int minHeight) {
    // The minimum is applied last, so it wins over the display: on a display 300 wide with a
    // minimum of 400, the width becomes 400.
    place.width = std::max(minWidth, std::min(place.width, display.width));
    place.height = std::max(minHeight, std::min(place.height, display.height));
    return place;
}
} // namespace

std::optional<WindowPlace> WindowPlace::Parse(const std::string& text) {
    std::istringstream in(text);
    WindowPlace place;
    std::string rest;
    // The extra read into rest must fail, so "10 20 750 1334 5" is rejected as a whole.
    if (!(in >> place.x >> place.y >> place.width >> place.height) || (in >> rest)) return std::nullopt;
    if (place.width < 1 || place.height < 1) return std::nullopt;
    return place;
}

std::string WindowPlace::ToString() const {
    return std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) + " " + std::to_string(height);
}

std::optional<WindowPlace> WindowPlace::Load() {
    if (!PlayerPrefs::HasKey(PrefsKey)) return std::nullopt;
    const std::string text = PlayerPrefs::GetString(PrefsKey);
    auto place = Parse(text);
    if (!place) Debug::LogWarning("Ignoring the stored window place '" + text + "': not 'x y width height'");
    return place;
}

void WindowPlace::Save(const WindowPlace& place) { PlayerPrefs::SetString(PrefsKey, place.ToString()); }

bool WindowPlace::IsOn(const WindowPlace& display) const {
    // Sums are taken in long long because stored numbers near the int limit would overflow.
    // Rectangles that lie apart give a negative overlap, which fails the test below.
    const long long left = std::max<long long>(x, display.x), right = std::min<long long>(0LL + x + width, 0LL + display.x + display.width);
    const long long top = std::max<long long>(y, display.y), bottom = std::min<long long>(0LL + y + height, 0LL + display.y + display.height);
    return right - left >= std::min(Grip, width) && bottom - top >= std::min(Grip, height);
}

WindowPlace WindowPlace::Choose(const std::optional<WindowPlace>& stored, const std::vector<WindowPlace>& displays,
                                int fallbackWidth, int fallbackHeight, int minWidth, int minHeight) {
    if (stored)
        for (const WindowPlace& display : displays)
            if (stored->IsOn(display)) return Fitted(*stored, display, minWidth, minHeight);
    const WindowPlace main = displays.empty() ? WindowPlace{0, 0, fallbackWidth, fallbackHeight} : displays.front();
    WindowPlace place = Fitted({0, 0, stored ? stored->width : fallbackWidth, stored ? stored->height : fallbackHeight},
                               main, minWidth, minHeight);
    // The display's own corner is added because displays other than one at 0, 0 have offsets: 750
    // on a 1920 wide display at x 100 gives 100 + 585 = 685.
    place.x = main.x + (main.width - place.width) / 2;
    place.y = main.y + (main.height - place.height) / 2;
    return place;
}

} // namespace qt
