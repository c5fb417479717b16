#pragma once
// Every template of the game, registered once at start-up.

namespace qt {

/// Fills the prefab registry with the snake, level object, obstacle, monster, HUD and map effect templates, the popup layer and the scene fader.
void RegisterGamePrefabs();

} // namespace qt
