#pragma once
// One booster button of the pause menu: shows its price and hands a click to the level's booster
// manager.

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "play/ToolkitType.h"

namespace qt {

class Text;

class Toolkit : public Behaviour {
public:
    ToolkitType type = ToolkitType::TOOLKIT_REVERSE_FOOD;
    /// Coins for one use.
    int cost = 0;
    Ref<Text> price;

    /// The price text shows `cost`.
    void OnEnable() override;
    /// The manager's use flow, then ButtonOpen.
    void OnClick();
};

} // namespace qt
