#include "level/LevelMap.h"

#include "engine/FileSystem.h"

#include <cmath>
#include <map>

namespace qt {

namespace {
using Json = nlohmann::json;

/// Tiled writes custom properties as [{name, type, value}]; we keep {name: value}, checking types.
Json ReadProperties(const Json& list, const std::string& where, std::vector<std::string>& errors) {
    Json out = Json::object();
    if (list.is_null()) return out;
    if (!list.is_array()) {
        errors.push_back(where + ": 'properties' must be a list");
        return out;
    }
    for (const Json& p : list) {
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value")) {
            errors.push_back(where + ": a property without name or value");
            continue;
        }
        std::string name = p["name"];
        std::string type = p.value("type", "string");
        const Json& value = p["value"];
        bool ok = (type == "int" && value.is_number_integer()) || (type == "float" && value.is_number()) ||
                  (type == "bool" && value.is_boolean()) ||
                  ((type == "string" || type == "color" || type == "file") && value.is_string()) ||
                  (type == "object" && value.is_number_integer());
        if (!ok) {
            errors.push_back(where + ": property '" + name + "' is declared " + type + " but holds " + value.dump());
            continue;
        }
        out[name] = value;
    }
    return out;
}

std::string ClassOf(const Json& j) {
    if (j.contains("class") && j["class"].is_string() && !j["class"].get<std::string>().empty()) return j["class"];
    if (j.contains("type") && j["type"].is_string()) return j["type"];
    return "";
}

bool IsNumber(const Json& j, const char* key) { return j.contains(key) && j[key].is_number(); }
} // namespace

std::optional<LevelMap> LevelMap::Load(const std::string& path, std::vector<std::string>& errors) {
    auto text = FileSystem::ReadAll(path);
    if (!text) {
        errors.push_back(path + ": cannot be read");
        return std::nullopt;
    }
    return Parse(path, *text, errors);
}

std::optional<LevelMap> LevelMap::Parse(const std::string& file, const std::string& text, std::vector<std::string>& errors) {
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        errors.push_back(file + ": not valid JSON");
        return std::nullopt;
    }
    LevelMap map;
    map.file = file;
    if (!IsNumber(root, "width") || !IsNumber(root, "height") || root["width"].get<int>() <= 0 ||
        root["height"].get<int>() <= 0) {
        errors.push_back(file + ": the map needs a positive width and height in tiles");
        return std::nullopt;
    }
    map.columns = root["width"];
    map.rows = root["height"];
    int tileWidth = root.value("tilewidth", 30), tileHeight = root.value("tileheight", 30);
    if (tileWidth != 30 || tileHeight != 30)
        errors.push_back(file + ": tiles must be 30 x 30 pixels (one 0.3-unit cell), not " + std::to_string(tileWidth) +
                         " x " + std::to_string(tileHeight));

    Json settings = ReadProperties(root.value("properties", Json()), file + ": map", errors);
    if (settings.contains("numMap")) {
        if (settings["numMap"].is_number_integer() && settings["numMap"].get<int>() >= 1)
            map.numMap = settings["numMap"];
        else
            errors.push_back(file + ": map property 'numMap' must be a whole number from 1");
    }
    if (settings.contains("solution")) {
        if (settings["solution"].is_string())
            map.solution = settings["solution"];
        else
            errors.push_back(file + ": map property 'solution' must be a string");
    }

    // Tile classes by global tile id.
    std::map<int, std::string> tileClasses;
    for (const Json& tileset : root.value("tilesets", Json::array())) {
        int first = tileset.value("firstgid", 1);
        for (const Json& tile : tileset.value("tiles", Json::array()))
            if (tile.contains("id") && tile["id"].is_number_integer()) tileClasses[first + tile["id"].get<int>()] = ClassOf(tile);
    }

    // The origin is the centre of the first screen; further screens lie to its right.
    const float screenWidth = map.columns * tileWidth / static_cast<float>(map.numMap);
    const float pixelHeight = map.rows * tileHeight;
    auto toWorld = [&](float px, float py) {
        return Vector2{(px - screenWidth / 2) / PixelsPerUnit, (pixelHeight / 2 - py) / PixelsPerUnit};
    };

    if (!root.contains("layers") || !root["layers"].is_array()) {
        errors.push_back(file + ": the map has no layers");
        return std::nullopt;
    }
    for (const Json& layer : root["layers"]) {
        std::string layerName = layer.value("name", "");
        std::string type = layer.value("type", "");
        if (type == "tilelayer") {
            const Json& data = layer.value("data", Json());
            if (!data.is_array() || static_cast<int>(data.size()) != map.columns * map.rows) {
                errors.push_back(file + ": tile layer '" + layerName + "' must hold width x height tile ids (uncompressed CSV)");
                continue;
            }
            std::string layerClass = ClassOf(layer);
            for (int i = 0; i < static_cast<int>(data.size()); ++i) {
                if (!data[i].is_number_unsigned()) continue;
                int gid = static_cast<int>(data[i].get<unsigned>() & 0x1fffffffu); // drop the flip bits
                if (gid == 0) continue;
                LevelCell cell;
                cell.column = i % map.columns;
                cell.row = i / map.columns;
                auto known = tileClasses.find(gid);
                cell.templateName = known != tileClasses.end() && !known->second.empty() ? known->second
                                    : !layerClass.empty()                               ? layerClass
                                                                                        : "Wall";
                cell.position = toWorld((cell.column + 0.5f) * tileWidth, (cell.row + 0.5f) * tileHeight);
                map.cells.push_back(cell);
            }
        } else if (type == "objectgroup") {
            for (const Json& object : layer.value("objects", Json::array())) {
                LevelObject o;
                o.id = object.value("id", 0);
                o.name = object.value("name", "");
                o.templateName = ClassOf(object);
                std::string where = file + ": object " + std::to_string(o.id) + (o.name.empty() ? "" : " '" + o.name + "'");
                if (o.templateName.empty()) {
                    errors.push_back(where + " has no class naming its template");
                    continue;
                }
                if (!IsNumber(object, "x") || !IsNumber(object, "y")) {
                    errors.push_back(where + " has no position");
                    continue;
                }
                float x = object["x"], y = object["y"];
                float w = object.value("width", 0.0f), h = object.value("height", 0.0f);
                // Tile objects are anchored at their bottom-left corner, shapes at their top-left;
                // Tiled turns both about that anchor, clockwise on its y-down screen.
                float rotation = object.value("rotation", 0.0f);
                Vector2 toCentre{w / 2, object.contains("gid") ? -h / 2 : h / 2};
                float r = rotation * Mathf::Deg2Rad;
                Vector2 turned{toCentre.x * std::cos(r) - toCentre.y * std::sin(r),
                               toCentre.x * std::sin(r) + toCentre.y * std::cos(r)};
                o.position = toWorld(x + turned.x, y + turned.y);
                o.size = {w / PixelsPerUnit, h / PixelsPerUnit};
                o.angle = Mathf::NormalizeAngle(-rotation);
                o.properties = ReadProperties(object.value("properties", Json()), where, errors);
                map.objects.push_back(std::move(o));
            }
        }
    }
    return map;
}

std::vector<const LevelObject*> LevelMap::ObjectsOf(const std::string& templateName) const {
    std::vector<const LevelObject*> out;
    for (const LevelObject& o : objects)
        if (o.templateName == templateName) out.push_back(&o);
    return out;
}

} // namespace qt
