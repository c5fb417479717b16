#pragma once
// A walking monster that patrols a straight line. Its behaviour comes with the obstacles and
// monsters; for now it only takes the level manager's call.

#include "snake/TimeControlBehavior.h"

namespace qt {

class MonsterController : public TimeControlBehavior {
public:
    /// Back to its starting state; the level manager's restart.
    void ResetMonster();
};

} // namespace qt
