// Reading Tiled maps: positions, properties, and broken files named in the messages.

#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "level/LevelBuilder.h"
#include "level/LevelMap.h"
#include "level/LevelProperties.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace qt {
namespace {

using Json = nlohmann::json;

/// A map of 38 rows (22 columns a screen) with a wall tile layer and the given objects.
Json MapWith(Json objects, Json mapProperties = Json::array(), int columns = 22) {
    // Tile numbers run row by row and 0 means an empty cell, so the map has a single wall, in its
    // top-left corner.
    Json data = Json::array();
    for (int i = 0; i < columns * 38; ++i) data.push_back(i == 0 ? 1 : 0);
    // Json::array is spelled out where a list is meant, because the library turns a braced list of
    // pairs starting with strings into an object. Tile number 1 less the tileset's firstgid of 1
    // gives tile id 0, the "Wall". A wider map needs both more columns and a matching numMap
    // property, as neither sets the other.
    return {{"width", columns},
            {"height", 38},
            {"tilewidth", 30},
            {"tileheight", 30},
            {"properties", mapProperties},
            {"tilesets", Json::array({{{"firstgid", 1}, {"tiles", Json::array({{{"id", 0}, {"type", "Wall"}}})}}})},
            {"layers", Json::array({{{"type", "tilelayer"}, {"name", "Walls"}, {"data", data}},
                                    {{"type", "objectgroup"}, {"name", "Objects"}, {"objects", objects}}})}};
}

// The x and y are pixels from the map's top-left corner to the object's own top-left corner, so
// its centre lies 15 further each way.
Json Food(int id, float x, float y, Json properties = Json::array()) {
    return {{"id", id}, {"class", "Food"}, {"x", x}, {"y", y}, {"width", 30}, {"height", 30}, {"properties", properties}};
}

TEST(LevelMapTest, PlacesCellsAndObjectsAroundTheMapCentre) {
    std::vector<std::string> errors;
    Json props = Json::array({{{"name", "numMap"}, {"type", "int"}, {"value", 1}},
                              {{"name", "solution"}, {"type", "string"}, {"value", "1.0\n2.5"}}});
    // The map is 660 by 1140 pixels with its centre at (330, 570). The food's centre is at (345,
    // 585), 15 pixels right of that and 15 below. At 100 pixels a unit, with y turned upwards,
    // this gives (0.15, -0.15).
    auto map = LevelMap::Parse("Level9.tmj", MapWith(Json::array({Food(4, 330, 570)}), props).dump(), errors);
    ASSERT_TRUE(map);
    // The text after << is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(map->solution, "1.0\n2.5");
    ASSERT_EQ(map->cells.size(), 1u);
    EXPECT_EQ(map->cells[0].templateName, "Wall");
    // The corner cell's centre is at pixel (15, 15): (15 - 330) / 100 = -3.15 and (570 - 15) / 100
    // = 5.55.
    EXPECT_EQ(map->cells[0].position, (Vector2{-3.15f, 5.55f})) << "top-left cell";
    ASSERT_EQ(map->objects.size(), 1u);
    EXPECT_EQ(map->objects[0].position, (Vector2{0.15f, -0.15f})) << "the cell just right of and below the centre";
}

TEST(LevelMapTest, FurtherScreensLieToTheRightOfTheFirst) {
    std::vector<std::string> errors;
    Json props = Json::array({{{"name", "numMap"}, {"type", "int"}, {"value", 2}}});
    // The map is now 1320 pixels wide, but x is still measured from 330, the middle of the first
    // screen: (990 + 15 - 330) / 100 = 6.75. Measured from the middle of the whole map, the wall
    // would land at -6.45 instead of -3.15.
    auto map = LevelMap::Parse("Level10.tmj", MapWith(Json::array({Food(1, 990, 570)}), props, 44).dump(), errors);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->numMap, 2);
    EXPECT_EQ(map->cells[0].position, (Vector2{-3.15f, 5.55f})) << "the first screen is centred on the origin";
    EXPECT_EQ(map->objects[0].position, (Vector2{6.75f, -0.15f})) << "one screen (6.6 units) further right";
}

TEST(LevelMapTest, ATileWithoutClassTakesItsLayersClassElseWall) {
    struct Case {
        Json tiles;
        Json layerClass;
        const char* cell;
    };
    // The first two cases differ in whether the tileset lists the tile at all, and both must fall
    // back to "Wall". The last sets tile and layer against each other, and the tile's own type
    // wins.
    const Case cases[] = {
        {Json::array(), nullptr, "Wall"},
        {Json::array({{{"id", 0}}}), nullptr, "Wall"},
        {Json::array({{{"id", 0}}}), "Water", "Water"},
        {Json::array({{{"id", 0}, {"type", "Water"}}}), "Wall", "Water"},
    };
    for (const Case& c : cases) {
        Json map = MapWith(Json::array());
        map["tilesets"][0]["tiles"] = c.tiles;
        // A null stands for a layer without a class: the key is left out of the map, not written
        // as null.
        if (!c.layerClass.is_null()) map["layers"][0]["class"] = c.layerClass;
        std::vector<std::string> errors;
        auto parsed = LevelMap::Parse("Level1.tmj", map.dump(), errors);
        ASSERT_TRUE(parsed && errors.empty()) << map["tilesets"].dump();
        ASSERT_EQ(parsed->cells.size(), 1u);
        EXPECT_EQ(parsed->cells[0].templateName, c.cell) << map["tilesets"].dump() << " layer class " << c.layerClass;
    }
}

TEST(LevelMapTest, BrokenFilesAreNamedWithTheObject) {
    struct Case {
        std::string text;
        const char* fragment;
    };
    // The declared type and the value disagree, which Parse can tell without knowing what a
    // "direction" is for.
    Json wrongType = Food(7, 0, 0, Json::array({{{"name", "direction"}, {"type", "int"}, {"value", "up"}}}));
    Json noClass = {{"id", 8}, {"x", 0}, {"y", 0}};
    Json noSize = MapWith(Json::array());
    // The map is complete except for its width, so nothing else in it can cause the message.
    noSize.erase("width");
    const Case cases[] = {
        {"{ not json", "not valid JSON"},
        {noSize.dump(), "positive width and height"},
        {MapWith(Json::array({wrongType})).dump(), "object 7: property 'direction' is declared int"},
        {MapWith(Json::array({noClass})).dump(), "object 8 has no class"},
        {MapWith(Json::array(), Json::array({{{"name", "numMap"}, {"type", "int"}, {"value", 0}}})).dump(), "numMap"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        // The returned map is ignored; the case is judged by its messages alone. The list is new
        // for each case, so the first entry belongs to this text.
        LevelMap::Parse("Broken.tmj", c.text, errors);
        ASSERT_FALSE(errors.empty()) << c.fragment;
        EXPECT_NE(errors.front().find("Broken.tmj"), std::string::npos) << errors.front();
        EXPECT_NE(errors.front().find(c.fragment), std::string::npos) << errors.front();
    }
}

/// Takes its speed from the map.
class Speedy : public Behaviour, public LevelPropertyReceiver {
public:
    // A map without the property gives 1, so a speed still at 0 means this was never called.
    void ApplyLevelProperties(const LevelProperties& p) override { speed = p.GetInt("speed", 1); }
    int speed = 0;
};

TEST(LevelBuilderTest, MakesPrefabsAndHandsThemTheirProperties) {
    test::TestWorld w;
    // MapWith puts a wall cell into every map, so "Wall" needs a prefab too, although the objects
    // under test are food.
    Prefabs::Register("Wall", [](GameObject&) {});
    Prefabs::Register("Food", [](GameObject& root) { root.AddComponent<Speedy>(); });
    std::vector<std::string> errors;
    Json good = Food(1, 0, 0, Json::array({{{"name", "speed"}, {"type", "int"}, {"value", 5}}}));
    // The value 1.5 agrees with its declared type, so the mismatch shows only when Speedy asks for
    // an int, and it is Build that reports it.
    Json bad = Food(2, 30, 0, Json::array({{{"name", "speed"}, {"type", "float"}, {"value", 1.5}}}));
    Json unknown = {{"id", 3}, {"class", "Dragon"}, {"x", 60}, {"y", 0}};
    auto map = LevelMap::Parse("Level1.tmj", MapWith(Json::array({good, bad, unknown})).dump(), errors);
    ASSERT_TRUE(map);
    auto problems = LevelBuilder::Build(*map);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("object 2 'Food': property 'speed' must be an int"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("unknown template 'Dragon'"), std::string::npos) << problems[1];
    auto speeds = FindObjectsOfType<Speedy>();
    // Objects 1 and 2 both exist: a bad property is reported but doesn't keep its object from
    // being made, while the unknown "Dragon" adds no Speedy.
    ASSERT_EQ(speeds.size(), 2u);
    EXPECT_EQ(speeds[0]->speed, 5);
    EXPECT_NE(GameObject::Find("Wall"), nullptr);
    // The registered prefabs are not part of the TestWorld, so they are removed here to keep them
    // out of later tests.
    Prefabs::Clear();
}

} // namespace
} // namespace qt
