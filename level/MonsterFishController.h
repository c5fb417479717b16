#pragma once
// The fish: rests under water at each point of its closed path, aims its head at the next point,
// leaps out ("SharkStart", `Whale`), waits 4 s, glides there, lands ("SharkLand", `Whale`) and
// waits 4 s more. Needs a trigger collider, a Timeline and an Animator with the triggers
// "SharkStart", "SharkLand" and "Reset" on its object.

#include "level/PathFollowingMonster.h"

namespace qt {

class MonsterFishController : public PathFollowingMonster {
public:
    static constexpr const char* SharkStartTrigger = "SharkStart";
    static constexpr const char* SharkLandTrigger = "SharkLand";
    static constexpr const char* ResetTrigger = "Reset";
    /// Seconds of monster time it waits after leaping out and after landing.
    static constexpr float LeapWait = 4;

protected:
    float AimOffset() const override { return 90; }
    Coroutine MoveRoutine() override;
    /// Back under water.
    void OnReset() override;
};

} // namespace qt
