#pragma once
// One booster a level offers in its pause menu, with its price.

#include "play/ToolkitType.h"

namespace qt {

struct ToolkitOffer {
    /// The price the level data leaves open: the booster's default for the level's chapter.
    static constexpr int DefaultCost = -1;

    ToolkitType type = ToolkitType::TOOLKIT_REVERSE_FOOD;
    int cost = DefaultCost;

    bool operator==(const ToolkitOffer&) const = default;
};

} // namespace qt
