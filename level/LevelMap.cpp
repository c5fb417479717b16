/*
 * Turns JSON text into a LevelMap whose positions are in world units. Load reads the file and
 * hands its text to Parse, which takes the map size and settings first, then the tile classes by
 * global id, and last the layers, whose cells and objects depend on both. Keys does the checked
 * reads and ReadProperties the custom properties, and both add to one error list shared with the
 * caller. A returned map can therefore still come with errors, so callers need to look at the list
 * as well as the result.
 */
#include "level/LevelMap.h"

#include "engine/FileSystem.h"
#include "play/BoosterTypeHelper.h"

#include <cmath>
#include <limits>
#include <map>

namespace qt {

namespace {
using Json = nlohmann::json;

// A level is a few screens of 22 x 39 tiles; anything far beyond is a broken or hostile file, and
// bounding it keeps sizes, ids and coordinates well inside int and float.
constexpr long long MaxTiles = 512;        // columns or rows
constexpr long long MaxScreens = 16;       // numMap
constexpr long long MaxTileId = 1 << 20;   // firstgid and tile ids of a tileset
constexpr long long MaxObjectId = std::numeric_limits<int>::max();
constexpr std::size_t MaxObjects = 20000;
// 512 x 30 x 4 gives 61440 pixels, or 614.4 world units at 100 pixels per unit.
constexpr double MaxPixels = MaxTiles * 30 * 4; // object coordinates and sizes, either sign
constexpr double MaxRotation = 360;
constexpr std::size_t MaxFileBytes = 16 << 20;

/// Reads the keys of one JSON object with their types and ranges checked; a key of the wrong
/// type or out of range is one problem line naming the place and the key, and reads as absent.
class Keys {
public:
    // Keeps references to the JSON object and the error list, so both must outlive this reader;
    // the place text is its own.
    Keys(const Json& object, std::string where, std::vector<std::string>& errors)
        : object_(object), where_(std::move(where)), errors_(errors) {}

    const std::string& where() const { return where_; }
    // A key holding null counts as absent, so it gives no error. The test comes before each
    // indexing because operator[] on a const JSON object requires the key to exist.
    bool Has(const char* key) const { return object_.contains(key) && !object_[key].is_null(); }

    std::optional<long long> Whole(const char* key, long long low, long long high) const {
        if (!Has(key)) return std::nullopt;
        const Json& v = object_[key];
        // The JSON library stores 3.0 as floating point, so it is refused here although its value
        // is whole. The comma operator reports first and then returns the empty result.
        if (!v.is_number_integer()) return Wrong(key, "a whole number", v), std::nullopt;
        const bool fits = v.is_number_unsigned() ? v.get<unsigned long long>() <= static_cast<unsigned long long>(high)
                                                 : v.get<long long>() >= low && v.get<long long>() <= high;
        if (!fits) return OutOfRange(key, low, high, v), std::nullopt;
        return v.is_number_unsigned() ? static_cast<long long>(v.get<unsigned long long>()) : v.get<long long>();
    }
    std::optional<double> Number(const char* key, double low, double high) const {
        if (!Has(key)) return std::nullopt;
        const Json& v = object_[key];
        if (!v.is_number()) return Wrong(key, "a number", v), std::nullopt;
        const double d = v.get<double>();
        // NaN compares false with both bounds and would pass them, hence the separate test for a
        // finite value.
        if (!std::isfinite(d) || d < low || d > high) return OutOfRange(key, low, high, v), std::nullopt;
        return d;
    }
    std::optional<std::string> Text(const char* key) const {
        if (!Has(key)) return std::nullopt;
        const Json& v = object_[key];
        if (!v.is_string()) return Wrong(key, "a string", v), std::nullopt;
        return v.get<std::string>();
    }
    /// A list of JSON values; an empty one when the key is absent or not a list.
    const Json& List(const char* key) const {
        // Static, so that the returned reference stays valid after the call when there is no list
        // to refer to.
        static const Json empty = Json::array();
        if (!Has(key)) return empty;
        if (!object_[key].is_array()) return Wrong(key, "a list", object_[key]), empty;
        return object_[key];
    }

private:
    // Can be const because the list is held by reference. Reading the same bad key twice reports
    // it twice, so callers keep the first result.
    void Wrong(const char* key, const char* expected, const Json& v) const {
        errors_.push_back(where_ + ": '" + key + "' must be " + expected + ", not " + Shown(v));
    }
    // The bounds convert to JSON values for Shown, so they are printed in the same notation as the
    // value read.
    template <class T> void OutOfRange(const char* key, T low, T high, const Json& v) const {
        errors_.push_back(where_ + ": '" + key + "' must lie from " + Shown(low) + " to " + Shown(high) + ", not " + Shown(v));
    }
    // Text longer than 40 characters is cut to 37 plus three dots, which keeps a large nested
    // value from filling a message.
    static std::string Shown(const Json& v) {
        std::string text = v.dump();
        return text.size() > 40 ? text.substr(0, 37) + "..." : text;
    }

    const Json& object_;
    std::string where_;
    std::vector<std::string>& errors_;
};

/// Tiled writes custom properties as [{name, type, value}]; we keep {name: value}, checking types.
/// Numbers must fit what the game reads them into: an int, a float.
Json ReadProperties(const Keys& owner, std::vector<std::string>& errors) {
    Json out = Json::object();
    for (const Json& p : owner.List("properties")) {
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value")) {
            errors.push_back(owner.where() + ": a property without name or value");
            continue;
        }
        const std::string name = p["name"];
        const Json& value = p["value"];
        const Keys keys(p, owner.where() + ": property '" + name + "'", errors);
        const auto declared = keys.Text("type");
        // A type that is present but not a string has already been reported by Text, so the
        // property is dropped without a second message. A missing or null type falls through to
        // "string".
        if (keys.Has("type") && !declared) continue;
        const std::string type = declared.value_or("string");
        // The JSON library keeps non-negative numbers as unsigned, so each kind is compared in its
        // own type. 3000000000 fails the first test, while -5 goes to the signed branch and
        // passes.
        const bool isInt = value.is_number_integer() &&
                           (value.is_number_unsigned() ? value.get<unsigned long long>() <= std::numeric_limits<int>::max()
                                                       : value.get<long long>() >= std::numeric_limits<int>::min() &&
                                                             value.get<long long>() <= std::numeric_limits<int>::max());
        // Whole numbers pass too, so a property declared float may hold 2. A value such as 1e39 is
        // a valid double but too large for a float.
        const bool isFloat = value.is_number() && std::abs(value.get<double>()) <= std::numeric_limits<float>::max();
        // A type outside this list matches no branch and is reported like a mismatch. An "object"
        // property holds the id of another object, hence the int test.
        const bool ok = (type == "int" && isInt) || (type == "float" && isFloat) || (type == "bool" && value.is_boolean()) ||
                        ((type == "string" || type == "color" || type == "file") && value.is_string()) ||
                        (type == "object" && isInt);
        if (!ok) {
            std::string shown = value.dump();
            if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
            errors.push_back(owner.where() + ": property '" + name + "' is declared " + type + " but holds " + shown);
            continue;
        }
        // A name that occurs twice keeps its last accepted value.
        out[name] = value;
    }
    return out;
}

/// An object's or tile's template: its class (Tiled 1.9) or type (Tiled 1.10).
std::string ClassOf(const Keys& keys) {
    // An empty class falls back to type. So does a class that is not a string, but that one leaves
    // an error behind, which the object loop uses to drop the object.
    if (auto c = keys.Text("class"); c && !c->empty()) return *c;
    return keys.Text("type").value_or("");
}
} // namespace

std::optional<LevelMap> LevelMap::Load(const std::string& path, std::vector<std::string>& errors) {
    std::string why;
    auto text = FileSystem::ReadAll(path, MaxFileBytes, &why);
    if (!text) {
        errors.push_back(path + ": cannot be read (" + why + ")");
        return std::nullopt;
    }
    return Parse(path, *text, errors);
}

std::optional<LevelMap> LevelMap::Parse(const std::string& file, const std::string& text, std::vector<std::string>& errors) {
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // test catches.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        errors.push_back(file + ": not valid JSON");
        return std::nullopt;
    }
    const Keys mapKeys(root, file + ": map", errors);
    LevelMap map;
    map.file = file;
    const auto width = mapKeys.Whole("width", 1, MaxTiles), height = mapKeys.Whole("height", 1, MaxTiles);
    if (!width || !height) {
        errors.push_back(file + ": the map needs a positive width and height in tiles, at most " + std::to_string(MaxTiles));
        return std::nullopt;
    }
    map.columns = static_cast<int>(*width);
    map.rows = static_cast<int>(*height);
    const auto tileWidthKey = mapKeys.Whole("tilewidth", 1, MaxTiles), tileHeightKey = mapKeys.Whole("tileheight", 1, MaxTiles);
    // A missing tile size defaults to 30 below, but one that was given and refused ends the load,
    // since every position depends on it. Keys has already reported it.
    if ((mapKeys.Has("tilewidth") && !tileWidthKey) || (mapKeys.Has("tileheight") && !tileHeightKey)) return std::nullopt;
    const int tileWidth = static_cast<int>(tileWidthKey.value_or(30)), tileHeight = static_cast<int>(tileHeightKey.value_or(30));
    // Another size is reported but still used for the positions that follow; the load does not
    // stop here.
    if (tileWidth != 30 || tileHeight != 30)
        errors.push_back(file + ": tiles must be 30 x 30 pixels (one 0.3-unit cell), not " + std::to_string(tileWidth) +
                         " x " + std::to_string(tileHeight));

    Json settings = ReadProperties(mapKeys, errors);
    // numMap divides the map width further down, so zero must not get through. A refused value
    // leaves the default of 1 in place.
    if (settings.contains("numMap")) {
        if (settings["numMap"].is_number_integer() && settings["numMap"].get<int>() >= 1 &&
            settings["numMap"].get<int>() <= MaxScreens)
            map.numMap = settings["numMap"];
        else
            errors.push_back(file + ": map property 'numMap' must be a whole number from 1 to " + std::to_string(MaxScreens));
    }
    if (settings.contains("solution")) {
        if (settings["solution"].is_string())
            map.solution = settings["solution"];
        else
            errors.push_back(file + ": map property 'solution' must be a string");
    }
    if (settings.contains("boosters")) {
        if (settings["boosters"].is_string())
            map.boosters = BoosterTypeHelper::ParseOffers(settings["boosters"], file + ": map property 'boosters'", errors);
        else
            errors.push_back(file + ": map property 'boosters' must be a string");
    }

    // Tile classes by global tile id.
    std::map<long long, std::string> tileClasses;
    const Json& tilesets = mapKeys.List("tilesets");
    for (std::size_t t = 0; t < tilesets.size(); ++t) {
        const std::string where = file + ": tileset " + std::to_string(t + 1);
        if (!tilesets[t].is_object()) {
            errors.push_back(where + " is not an object");
            continue;
        }
        const Keys tileset(tilesets[t], where, errors);
        const auto first = tileset.Whole("firstgid", 1, MaxTileId);
        // Without its first id the tiles of this set cannot be numbered, so a refused value skips
        // the set. A missing one counts as 1.
        if (tileset.Has("firstgid") && !first) continue;
        for (const Json& tile : tileset.List("tiles")) {
            if (!tile.is_object()) {
                errors.push_back(where + ": a tile that is not an object");
                continue;
            }
            const Keys tileKeys(tile, where + ": tile", errors);
            // Layers refer to tiles by first id plus local id: with firstgid 1, local tile 4 is
            // stored under 5. A tile without a class is stored as an empty string, which the cell
            // code treats like an unknown tile.
            if (auto id = tileKeys.Whole("id", 0, MaxTileId)) tileClasses[first.value_or(1) + *id] = ClassOf(tileKeys);
        }
    }

    // The origin is the centre of the first screen; further screens lie to its right.
    const float screenWidth = map.columns * tileWidth / static_cast<float>(map.numMap);
    const float pixelHeight = static_cast<float>(map.rows * tileHeight);
    // Shifts the origin from the top-left corner and flips y, which grows downwards in the file.
    // On one screen of 22 x 39 tiles, 660 x 1170 pixels, the first tile's centre (15, 15) becomes
    // (-3.15, 5.7).
    auto toWorld = [&](float px, float py) {
        return Vector2{(px - screenWidth / 2) / PixelsPerUnit, (pixelHeight / 2 - py) / PixelsPerUnit};
    };

    if (!mapKeys.Has("layers") || !root["layers"].is_array()) {
        errors.push_back(file + ": the map has no layers");
        return std::nullopt;
    }
    const Json& layers = root["layers"];
    for (std::size_t l = 0; l < layers.size(); ++l) {
        if (!layers[l].is_object()) {
            errors.push_back(file + ": layer " + std::to_string(l + 1) + " is not an object");
            continue;
        }
        // The first reader knows the layer only by its number and is used to fetch the name; the
        // second adds that name to all later messages.
        const Keys probe(layers[l], file + ": layer " + std::to_string(l + 1), errors);
        const std::string layerName = probe.Text("name").value_or("");
        const Keys layer(layers[l], file + ": layer " + std::to_string(l + 1) + (layerName.empty() ? "" : " '" + layerName + "'"), errors);
        const std::string type = layer.Text("type").value_or("");
        // Layers of any other kind are passed over without a message, and layers nested inside
        // them are not visited.
        if (type == "tilelayer") {
            // The two branches differ in value category, so the result is a temporary copy, which
            // this reference keeps alive to the end of the block.
            const Json& data = layers[l].contains("data") ? layers[l]["data"] : Json();
            // The exact count lets an index stand for a column and a row below. Encoded data is a
            // string rather than a list and is refused here too. The cast makes the product a
            // size_t.
            if (!data.is_array() || data.size() != static_cast<std::size_t>(map.columns) * map.rows) {
                errors.push_back(layer.where() + " must hold width x height tile ids (uncompressed CSV)");
                continue;
            }
            // A layer's class is its "class" only: its "type" is Tiled's layer kind.
            const std::string layerClass = layer.Text("class").value_or("");
            // One message per layer is enough, as a damaged list could hold thousands of bad ids.
            // The later ones are skipped silently and leave their cells empty.
            bool reportedId = false;
            for (std::size_t i = 0; i < data.size(); ++i) {
                if (!data[i].is_number_unsigned() || data[i].get<unsigned long long>() > 0xffffffffull) {
                    if (!reportedId) errors.push_back(layer.where() + ": tile id " + data[i].dump() + " is not a 32-bit whole number");
                    reportedId = true;
                    continue;
                }
                // The mask clears the top three of 32 bits, so 0x80000005 becomes 5 and a flipped
                // tile finds the same class as a plain one. Zero after masking means an empty
                // cell.
                const long long gid = static_cast<long long>(data[i].get<unsigned long long>() & 0x1fffffffull); // drop the flip bits
                if (gid == 0) continue;
                LevelCell cell;
                // The list runs row by row from the top: with 22 columns, index 45 is column 1,
                // row 2.
                cell.column = static_cast<int>(i % map.columns);
                cell.row = static_cast<int>(i / map.columns);
                auto known = tileClasses.find(gid);
                // The tile's own class wins over the layer's class, and "Wall" serves when neither
                // names a template.
                cell.templateName = known != tileClasses.end() && !known->second.empty() ? known->second
                                    : !layerClass.empty()                               ? layerClass
                                                                                        : "Wall";
                cell.position = toWorld((cell.column + 0.5f) * tileWidth, (cell.row + 0.5f) * tileHeight);
                map.cells.push_back(cell);
            }
        } else if (type == "objectgroup") {
            const Json& objects = layer.List("objects");
            // The sum covers all object layers so far and is tested before reading any entry, so
            // entries that would be refused count as well. Going over the limit rejects the whole
            // map.
            if (map.objects.size() + objects.size() > MaxObjects) {
                errors.push_back(layer.where() + ": more than " + std::to_string(MaxObjects) + " objects in the map");
                return std::nullopt;
            }
            for (std::size_t k = 0; k < objects.size(); ++k) {
                if (!objects[k].is_object()) {
                    errors.push_back(layer.where() + ": object " + std::to_string(k + 1) + " in the list is not an object");
                    continue;
                }
                const Json& object = objects[k];
                // Keys reports a bad field and carries on, so a longer list is the sign that one
                // failed. The checks below compare against this count and drop the object before
                // it is stored.
                const std::size_t problemsBefore = errors.size();
                const Keys probe(object, layer.where() + ": object " + std::to_string(k + 1) + " in the list", errors);
                LevelObject o;
                const auto id = probe.Whole("id", 0, MaxObjectId);
                // A missing id is accepted and becomes 0, so several objects may share it.
                o.id = static_cast<int>(id.value_or(0));
                o.name = probe.Text("name").value_or("");
                if (errors.size() > problemsBefore) continue;
                // From here messages name the object by its id and name instead of its place in
                // the list.
                const Keys keys(object, file + ": object " + std::to_string(o.id) + (o.name.empty() ? "" : " '" + o.name + "'"), errors);
                o.templateName = ClassOf(keys);
                if (errors.size() > problemsBefore) continue;
                if (o.templateName.empty()) {
                    errors.push_back(keys.where() + " has no class naming its template");
                    continue;
                }
                const auto x = keys.Number("x", -MaxPixels, MaxPixels), y = keys.Number("y", -MaxPixels, MaxPixels);
                const auto w = keys.Number("width", 0, MaxPixels), h = keys.Number("height", 0, MaxPixels);
                const auto rotation = keys.Number("rotation", -MaxRotation, MaxRotation);
                if (errors.size() > problemsBefore) continue;
                // Missing coordinates are not an error to Keys, so they are caught here. A missing
                // width, height or rotation simply counts as 0.
                if (!x || !y) {
                    errors.push_back(keys.where() + " has no position");
                    continue;
                }
                // Tile objects are anchored at their bottom-left corner, shapes at their top-left;
                // Tiled turns both about that anchor, clockwise on its y-down screen.
                const float width = static_cast<float>(w.value_or(0)), height = static_cast<float>(h.value_or(0));
                const float turn = static_cast<float>(rotation.value_or(0));
                // Pixel y grows downwards, so the centre lies at minus half the height from a
                // bottom-left anchor and at plus half from a top-left one.
                Vector2 toCentre{width / 2, keys.Has("gid") ? -height / 2 : height / 2};
                float r = turn * Mathf::Deg2Rad;
                // With y pointing down, this formula turns clockwise. A 60 x 30 shape at 90
                // degrees has its centre offset go from (30, 15) to (-15, 30).
                Vector2 turned{toCentre.x * std::cos(r) - toCentre.y * std::sin(r),
                               toCentre.x * std::sin(r) + toCentre.y * std::cos(r)};
                o.position = toWorld(static_cast<float>(*x) + turned.x, static_cast<float>(*y) + turned.y);
                o.size = {width / PixelsPerUnit, height / PixelsPerUnit};
                o.angle = Mathf::NormalizeAngle(-turn);
                // This runs after the last error check, so a bad property is left out while its
                // object stays in the map.
                o.properties = ReadProperties(keys, errors);
                map.objects.push_back(std::move(o));
            }
        }
    }
    return map;
}

// Offsets add up over repeated calls. The origin has to move along with the contents because
// worldCentre is worked out from it.
void LevelMap::MoveBy(Vector2 offset) {
    origin += offset;
    for (LevelCell& cell : cells) cell.position += offset;
    for (LevelObject& object : objects) object.position += offset;
}

// Returns pointers into objects in map order, or an empty list when none match. They become
// invalid when that vector grows or the map is destroyed.
std::vector<const LevelObject*> LevelMap::ObjectsOf(const std::string& templateName) const {
    std::vector<const LevelObject*> out;
    for (const LevelObject& o : objects)
        if (o.templateName == templateName) out.push_back(&o);
    return out;
}

} // namespace qt
