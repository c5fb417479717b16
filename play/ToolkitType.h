#pragma once
// The nine boosters of the in-level menu.

#include <string>

namespace qt {

enum class ToolkitType {
    TOOLKIT_REVERSE_FOOD = 0,
    TOOLKIT_SHIELD = 1,
    TOOLKIT_MONSTER_HUNTER = 2,
    TOOLKIT_TIME_FREEZE = 3,
    TOOLKIT_TIME_SLOW = 4,
    TOOLKIT_SURVIVAL = 5,
    TOOLKIT_STAR_EATER = 6,
    TOOLKIT_IMMORTAL_SNAKE = 7,
    TOOLKIT_STAR_FRAGMENT_EATER = 8,
};

/// The enumeration value's name ("TOOLKIT_SHIELD"), the label of the booster analytics events.
std::string ToolkitTypeName(ToolkitType type);

} // namespace qt
