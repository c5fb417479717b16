#pragma once
// The templates of the boosters: the nine buttons of the pause menu ("ToolkitReverseFood" …, as
// ToolkitSetting names them) and the monster hunter's "KillMonsterEffect".

#include "play/ToolkitType.h"

#include <memory>

namespace qt {

class Sprite;

/// The picture that stands for a booster on its button and in the shop.
std::shared_ptr<Sprite> BoosterIcon(ToolkitType type);

/// Adds the booster templates to the prefab registry (replacing any of the same name).
void RegisterBoosterPrefabs();

} // namespace qt
