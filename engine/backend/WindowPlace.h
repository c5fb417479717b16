#pragma once
// Where the desktop window sits between runs: its size and place on the desktop, kept in the
// preference store. A place that no longer lies on any display (a monitor unplugged, a smaller
// desktop) gives way to the stored size centred on the first display.

#include <optional>
#include <string>
#include <vector>

namespace qt {

/// A window rectangle in desktop pixels (the drawable part, top left corner and size).
class WindowPlace {
public:
    int x = 0, y = 0, width = 0, height = 0;

    /// The preference key the place is stored under.
    static constexpr const char* PrefsKey = "WindowPlace";

    /// "x y width height"; nullopt for anything else, or a size below 1.
    static std::optional<WindowPlace> Parse(const std::string& text);
    std::string ToString() const;

    /// The stored place; nullopt when none is stored or it does not parse (logged).
    static std::optional<WindowPlace> Load();
    static void Save(const WindowPlace& place);

    /// True when at least a grip of the window (64 x 64 pixels, or all of a smaller window) lies
    /// on `display`.
    bool IsOn(const WindowPlace& display) const;

    /// The place to open at on `displays` (their usable areas, the first is the main one): the
    /// stored place when it is on a display, shrunk to fit that display; else the stored size (or
    /// `fallbackWidth` x `fallbackHeight`) fitted and centred on the first display. At least
    /// `minWidth` x `minHeight`.
    static WindowPlace Choose(const std::optional<WindowPlace>& stored, const std::vector<WindowPlace>& displays,
                              int fallbackWidth, int fallbackHeight, int minWidth, int minHeight);

    bool operator==(const WindowPlace&) const = default;
};

} // namespace qt
