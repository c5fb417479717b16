#pragma once
// The monsters' templates, named as their tags: "Monster" (the walker, a spiky beetle),
// "MonsterCircle" (the circler, a wasp), "MonsterFish" (the fish, a shark that leaps out of its
// pool) and "MonsterPath" (the bird, a crow). Each has its controller, a Timeline on the
// "Monster" clock, a trigger collider, an animator and its animated sprite.

namespace qt {

/// Adds the monsters' templates to the prefab registry (replacing any of the same name).
void RegisterMonsterPrefabs();

} // namespace qt
