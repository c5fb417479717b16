#pragma once
// The templates of the boosters: the nine buttons of the pause menu ("ToolkitReverseFood" …, as
// ToolkitSetting names them) and the monster hunter's "KillMonsterEffect".

namespace qt {

/// Adds the booster templates to the prefab registry (replacing any of the same name).
void RegisterBoosterPrefabs();

} // namespace qt
