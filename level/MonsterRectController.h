#pragma once
// The bird: perches at each point of its closed path, turns its left side (its beak in the
// drawing) to the next point, and flies there with `Raven` ("ChimStart", then "ChimLand" on
// arrival). Needs a trigger collider, a Timeline and an Animator with the triggers "ChimStart"
// and "ChimLand" on its object.

#include "level/PathFollowingMonster.h"

namespace qt {

class MonsterRectController : public PathFollowingMonster {
public:
    static constexpr const char* ChimStartTrigger = "ChimStart";
    static constexpr const char* ChimLandTrigger = "ChimLand";

protected:
    float AimOffset() const override { return 0; }
    Coroutine MoveRoutine() override;
    void OnSetOff() override;
};

} // namespace qt
