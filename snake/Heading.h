#pragma once
// The four headings as the direction-facing level objects number them (Left 0, Right 1, Top 2,
// Down 3), and the rotation angle of each (Settings.Direction).

namespace qt {

struct Heading {
    /// True for 0 to 3.
    static bool IsValid(int direction) { return direction >= 0 && direction <= 3; }
    /// Left 90, Right 270, Top 0, Down 180; any other value counts as Top.
    static float Angle(int direction);
};

} // namespace qt
