/*
 * Gives each booster type its enumerator name as text. The switch has no default, so a compiler
 * that warns about unhandled enumerators can point to a booster added without a name.
 */
#include "play/ToolkitType.h"

namespace qt {

std::string ToolkitTypeName(ToolkitType type) {
    switch (type) {
    case ToolkitType::TOOLKIT_REVERSE_FOOD: return "TOOLKIT_REVERSE_FOOD";
    case ToolkitType::TOOLKIT_SHIELD: return "TOOLKIT_SHIELD";
    case ToolkitType::TOOLKIT_MONSTER_HUNTER: return "TOOLKIT_MONSTER_HUNTER";
    case ToolkitType::TOOLKIT_TIME_FREEZE: return "TOOLKIT_TIME_FREEZE";
    case ToolkitType::TOOLKIT_TIME_SLOW: return "TOOLKIT_TIME_SLOW";
    case ToolkitType::TOOLKIT_SURVIVAL: return "TOOLKIT_SURVIVAL";
    case ToolkitType::TOOLKIT_STAR_EATER: return "TOOLKIT_STAR_EATER";
    case ToolkitType::TOOLKIT_IMMORTAL_SNAKE: return "TOOLKIT_IMMORTAL_SNAKE";
    case ToolkitType::TOOLKIT_STAR_FRAGMENT_EATER: return "TOOLKIT_STAR_FRAGMENT_EATER";
    }
    // Only a value outside the enumeration gets here; 12 becomes "12".
    return std::to_string(static_cast<int>(type));
}

} // namespace qt
