// Monsters drawn in a Tiled map: their properties, the path written in cells from the monster, and
// wrong values, which are named in the log and leave a monster that is safe to play against.

#include "level/LevelBuilder.h"
#include "level/LevelMap.h"
#include "level/MonsterCircleController.h"
#include "level/MonsterController.h"
#include "level/MonsterFishController.h"
#include "level/MonsterRectController.h"
#include "tests/level/MonsterScene.h"

#include <algorithm>

namespace qt {
namespace {

using Json = nlohmann::json;
using test::MonsterScene;
using test::Pose;

/// A one-screen map (22 x 38 cells) holding the given objects.
Json MapWith(Json objects) {
    return {{"width", 22},
            {"height", 38},
            {"tilewidth", 30},
            {"tileheight", 30},
            {"layers", Json::array({{{"type", "objectgroup"}, {"name", "Monsters"}, {"objects", objects}}})}};
}

/// A monster of `kind` whose centre is `cell` cells right of and `cell` above the map's centre
/// (Tiled's y grows downwards), with Tiled's {name, type, value} properties.
Json Monster(int id, const char* kind, int column, int row, Json properties) {
    Json list = Json::array();
    for (auto& [name, value] : properties.items()) {
        const char* type = value.is_string() ? "string" : value.is_number_integer() ? "int" : "float";
        list.push_back({{"name", name}, {"type", type}, {"value", value}});
    }
    return {{"id", id},
            {"class", kind},
            {"x", 330 + 30 * column - 15},
            {"y", 570 - 30 * row - 15},
            {"width", 30},
            {"height", 30},
            {"properties", list}};
}

/// The map's objects built into the scene; returns the problems the builder reports.
std::vector<std::string> Build(const Json& objects) {
    std::vector<std::string> errors;
    auto map = LevelMap::Parse("Level9.tmj", MapWith(objects).dump(), errors);
    EXPECT_TRUE(map && errors.empty());
    return map ? LevelBuilder::Build(*map) : errors;
}

template <class T>
T* Only() {
    auto found = FindObjectsOfType<T>();
    EXPECT_EQ(found.size(), 1u);
    return found.empty() ? nullptr : found.front();
}

TEST(MonsterMapTest, EveryMonsterTakesItsFieldsFromTheMapAndItsPathInCellsFromItself) {
    MonsterScene s;
    auto problems = Build(Json::array({
        Monster(1, "Monster", 0, 0, {{"direction", 2}, {"patrolRange", 1.5}, {"timeToMove", 0.5}}),
        Monster(2, "MonsterCircle", 2, 0, {{"direction", 1}, {"radius", 0.6}, {"degreesPerSecond", 90}}),
        Monster(3, "MonsterFish", -4, -4,
                {{"listPath", " 0,5 ; 4,5 "}, {"timeToMove", 3}, {"timeRestPerPath", 0}}),
        Monster(4, "MonsterPath", 4, 4, {{"listPath", "-3,0.5;"}, {"timeRestPerPath", 1.25}}),
    }));
    EXPECT_TRUE(problems.empty()) << problems.front();

    auto* walker = Only<MonsterController>();
    EXPECT_EQ(walker->direction, PatrolDirection::Top);
    EXPECT_EQ(walker->patrolRange, 1.5f);
    EXPECT_EQ(walker->timeToMove, 0.5f);
    auto* circler = Only<MonsterCircleController>();
    EXPECT_EQ(circler->direction, PatrolDirection::Right);
    EXPECT_EQ(circler->radius, 0.6f);
    EXPECT_EQ(circler->degreesPerSecond, 90);
    auto* fish = Only<MonsterFishController>();
    const Vector2 fishAt{-1.2f, -1.2f};
    EXPECT_EQ(fish->transform()->position(), fishAt);
    EXPECT_EQ(fish->listPath, (std::vector<Vector2>{fishAt + Vector2{0, 1.5f}, fishAt + Vector2{1.2f, 1.5f}}));
    EXPECT_EQ(fish->timeToMove, 3);
    EXPECT_EQ(fish->timeRestPerPath, 0);
    auto* bird = Only<MonsterRectController>();
    EXPECT_EQ(bird->listPath, (std::vector<Vector2>{Vector2{1.2f, 1.2f} + Vector2{-0.9f, 0.15f}}));
    EXPECT_EQ(bird->timeRestPerPath, 1.25f);
    EXPECT_EQ(bird->timeToMove, 2) << "the default";
}

TEST(MonsterMapTest, WrongValuesAreNamedAndLeaveAMonsterThatIsSafeToPlayAgainst) {
    struct Case {
        const char* kind;
        Json properties;
        const char* logged; ///< in the log or in the builder's problems
        bool staysPut;      ///< the monster never leaves its spot
    };
    const Case cases[] = {
        {"Monster", {{"direction", 7}}, "property 'direction' must be 0 to 3, not 7", true},
        {"MonsterCircle", {{"direction", -1}}, "property 'direction' must be 0 to 3, not -1", true},
        {"Monster", {{"direction", 1}, {"timeToMove", -1}}, "property 'timeToMove' must be above 0", false},
        {"Monster", {{"direction", 1}, {"patrolRange", "far"}}, "property 'patrolRange' must be a number", false},
        {"MonsterFish", {{"listPath", "0,5;up"}}, "property 'listPath' must be points \"x,y;x,y\" in cells, but has 'up'",
         true},
        {"MonsterPath", {{"listPath", "0,5;3"}}, "but has '3'", true},
        {"MonsterPath", {{"listPath", 5}}, "property 'listPath' must be a string", true},
        {"MonsterFish", {{"listPath", "0,2"}, {"timeRestPerPath", -2}}, "property 'timeRestPerPath' must be 0 or more",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        MonsterScene s;
        test::LogCapture log;
        auto problems = Build(Json::array({Monster(1, c.kind, 0, 0, c.properties)}));
        // One line names the file, the object and what is wrong.
        std::vector<std::string> lines = problems;
        lines.insert(lines.end(), log.lines().begin(), log.lines().end());
        const bool named = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find("Level9.tmj: object 1 '") != std::string::npos && line.find(c.logged) != std::string::npos;
        });
        EXPECT_TRUE(named);

        GameObject* monster = GameObject::FindWithTag(c.kind);
        ASSERT_NE(monster, nullptr);
        const Vector2 made = monster->transform()->position();
        s.SnakeGoesOut();
        s.w.Seconds(9);
        EXPECT_EQ(monster->transform()->position() == made, c.staysPut) << Pose::Of(monster);
    }
}

} // namespace
} // namespace qt
