#pragma once
// The level scenes: "Level1", "Level2" … one per map file shipped in assets/levels.

#include "engine/Math.h"
#include "play/CameraController.h"

#include <optional>
#include <string>
#include <vector>

namespace qt {

class LevelMap;
class ObjectPool;
class World;

struct LevelScenes {
    /// The map file of a level number.
    static std::string MapPath(int level);
    /// The level numbers that have a map, in order.
    static std::vector<int> ShippedLevels();
    /// The tap script stored in a level scene's map ("Level3"), or nullopt (with a log line) when the
    /// scene is not a shipped level or its map has no solution.
    static std::optional<std::string> Solution(const std::string& sceneName);
    /// Adds a scene per shipped level, after the scenes already listed.
    static void Register(World& world);
    /// The level scene's object pool: every template it serves that this build has, with its
    /// start count.
    static ObjectPool* BuildPool();
    /// Where a level scene has the centre of its map's first screen: on the level camera's left
    /// bound, where the camera starts.
    static constexpr Vector2 FirstScreenCentre{CameraController::LeftBound, 0};
    /// Moves a map to where its scene has it, the first screen centred on FirstScreenCentre.
    static void PlaceMap(LevelMap& map);
    /// Builds a level scene from its map: camera, ground, run state, pool, manager, HUD and the
    /// map's objects. Problems of the map are logged; what can be built is built.
    static void Build(int level, const LevelMap& map);
};

} // namespace qt
