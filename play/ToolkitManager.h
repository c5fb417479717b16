#pragma once
// The booster manager of a level scene. Its panel, rules and effects come with the booster work;
// until then it only undoes the in-level state on restart.

#include "core/Singleton.h"

namespace qt {

class ToolkitManager : public SimpleSingleton<ToolkitManager> {
public:
    /// The level's restart after a lost life: the "Monster" clock back to 1 at once, immortality off.
    void ResetToolkitLife();
};

} // namespace qt
