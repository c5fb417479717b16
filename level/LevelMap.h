#pragma once
// A level as drawn in the Tiled editor (a .tmj JSON map), read into plain data: wall and water
// cells from tile layers, objects naming their template, custom properties, map settings.
// One tile is one 0.3-unit cell (30 px). A map is numMap screens side by side; as read, the centre
// of the first screen is the world origin, and MoveBy places the whole map elsewhere.

#include "engine/Math.h"
#include "play/ToolkitOffer.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace qt {

/// One object of the map, in world units.
struct LevelObject {
    int id = 0;
    std::string templateName; ///< the object's class (or type): a prefab name
    std::string name;
    Vector2 position;         ///< centre of the object
    Vector2 size;             ///< world size (0 for point objects)
    float angle = 0;          ///< counter-clockwise degrees (Tiled turns clockwise)
    nlohmann::json properties = nlohmann::json::object();
};

/// A filled cell of a tile layer.
struct LevelCell {
    std::string templateName; ///< the tile's class ("Wall", "Water" …)
    int column = 0, row = 0;  ///< from the top-left corner
    Vector2 position;         ///< world centre
};

class LevelMap {
public:
    static constexpr float CellSize = 0.3f;
    static constexpr float PixelsPerUnit = 100;

    /// Reads a map file; problems that make the map unusable are returned as errors.
    static std::optional<LevelMap> Load(const std::string& path, std::vector<std::string>& errors);
    /// The same from JSON text; `file` names the map in messages.
    static std::optional<LevelMap> Parse(const std::string& file, const std::string& text, std::vector<std::string>& errors);

    std::string file;
    int columns = 0, rows = 0;
    int numMap = 1;
    /// The tap script that completes the level (empty when the map carries none).
    std::string solution;
    /// The boosters of the pause menu, in panel order (nullopt when the map names none: every booster).
    std::optional<std::vector<ToolkitOffer>> boosters;
    std::vector<LevelObject> objects;
    std::vector<LevelCell> cells;
    /// World centre of the first screen.
    Vector2 origin;

    /// Objects of one template.
    std::vector<const LevelObject*> ObjectsOf(const std::string& templateName) const;
    /// Moves every cell and object, and the origin, by `offset`.
    void MoveBy(Vector2 offset);
    /// World size of the whole map.
    Vector2 worldSize() const { return {columns * CellSize, rows * CellSize}; }
    /// World size of one screen.
    Vector2 screenSize() const { return {columns * CellSize / numMap, rows * CellSize}; }
    /// World centre of the whole map.
    Vector2 worldCentre() const { return origin + Vector2{(columns * CellSize) * (0.5f - 0.5f / numMap), 0}; }
};

} // namespace qt
