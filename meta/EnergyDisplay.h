#pragma once
// The energy on screen: the count on "CurrentEnergy" and a live countdown to the next unit on
// "EnergyTime" (minutes and seconds, or FullText at full energy). When the countdown reaches 0
// the energy clock is evaluated again, which credits the unit that came due.

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace qt {

class Text;

class EnergyDisplay : public Behaviour {
public:
    /// Shown instead of a countdown at full energy.
    static constexpr const char* FullText = "已满";

    Ref<Text> currentEnergy, energyTime;

    /// Finds the two texts by name below this object when not set.
    void Awake() override;
    void Update() override;
};

} // namespace qt
