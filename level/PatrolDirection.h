#pragma once
// The side of its start point on which a walker's far point or a circler's centre lies. Stored as
// a 32-bit integer; a value outside 0 to 3 gives a zero offset.

#include <cstdint>

namespace qt {

enum class PatrolDirection : std::int32_t {
    Left = 0,  ///< negative x of the level
    Right = 1, ///< positive x
    Top = 2,   ///< positive y
    Down = 3,  ///< negative y
};

} // namespace qt
