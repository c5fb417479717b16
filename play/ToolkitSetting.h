#pragma once
// The booster button templates, indexed by the booster's type value.

#include "play/BoosterTypeHelper.h"

#include <array>
#include <string>

namespace qt {

struct ToolkitSetting {
    std::array<std::string, BoosterTypeHelper::Count> toolkitList = {
        "ToolkitReverseFood", "ToolkitShield",   "ToolkitMonsterHunter", "ToolkitTimeFreeze",        "ToolkitTimeSlow",
        "ToolkitSurvival",    "ToolkitStarEater", "ToolkitImmortalSnake", "ToolkitStarFragmentEater",
    };

    /// The template of a type.
    const std::string& Template(ToolkitType type) const { return toolkitList[static_cast<std::size_t>(type)]; }
};

} // namespace qt
