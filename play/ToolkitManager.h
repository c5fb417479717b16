#pragma once
// The booster manager of a level scene. Its rules and effects come with the booster work; until
// then it shows and hides the in-level menu's panel and undoes the in-level state on restart.

#include "core/Singleton.h"

namespace qt {

class ToolkitManager : public SimpleSingleton<ToolkitManager> {
public:
    /// The panel shown while the in-level menu is open (where the boosters will be offered).
    Ref<GameObject> toolkitPanel;

    /// The menu opens: the panel pops in.
    void ShowToolkits();
    /// The menu closes: the panel goes.
    void HideToolkits();
    /// The level's restart after a lost life: the "Monster" clock back to 1 at once, immortality off.
    void ResetToolkitLife();
};

} // namespace qt
