#pragma once
// The level scenes: "Level1", "Level2" … one per map file shipped in assets/levels.

#include <string>
#include <vector>

namespace qt {

class LevelMap;
class World;

struct LevelScenes {
    /// The map file of a level number.
    static std::string MapPath(int level);
    /// The level numbers that have a map, in order.
    static std::vector<int> ShippedLevels();
    /// Adds a scene per shipped level, after the scenes already listed.
    static void Register(World& world);
    /// Builds a level scene from its map: camera, ground, run state, pool, manager, HUD and the
    /// map's objects. Problems of the map are logged; what can be built is built.
    static void Build(int level, const LevelMap& map);
};

} // namespace qt
