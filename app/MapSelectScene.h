#pragma once
// The map scene "MapSelect": a long vertical map through three chapter regions in the looks of
// their levels (the hedged meadow for levels 1–25, the stone courtyard for 26–50, the sandbank by
// the water from 51), one sprite button per shipped level along a winding trail, the chapter
// gates with their unlock buttons, and the screen's bars: energy and its countdown, coins, stars,
// settings, skins, statistics and the leaderboard.

#include <vector>

namespace qt {

struct MapSelectScene {
    /// Builds the map's objects in the scene being built, one button per level of `levels`
    /// (1, 2 … without gaps: the map ends before the first missing level).
    static void Build(const std::vector<int>& levels);
    /// Adds the map's effect templates (the star burst and the three unlock effects).
    static void RegisterPrefabs();
};

} // namespace qt
