// Every shipped level played through its real scene with the taps stored in its map: the level
// is completed with every star it offers and without a death or a logged error, and the player's
// record keeps the result; run by the game binary, the result line shows the finished level.

#include "app/GamePrefabs.h"
#include "app/GameScenes.h"
#include "app/LevelScenes.h"
#include "app/prefabs/ChapterLook.h"
#include "core/Common.h"
#include "core/Settings.h"
#include "core/UserData.h"
#include "tutorial/LevelLesson.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Prefabs.h"
#include "engine/World.h"
#include "engine/backend/HeadlessBackend.h"
#include "level/LevelMap.h"
#include "play/BoosterTypeHelper.h"
#include "play/GameManager.h"
#include "snake/Heading.h"
#include "tests/levels/GameBinary.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>

namespace qt {
namespace {

/// Stars the map holds, counting three fragments as one, at most the HUD's three slots.
int StarsOnOffer(const LevelMap& map) {
    const int stars = static_cast<int>(map.ObjectsOf("Star").size());
    const int fragments = static_cast<int>(map.ObjectsOf("StarFragment").size());
    return std::min(3, stars + fragments / 3);
}

TEST(ShippedLevelsTest, LevelsOneToFiveAreShipped) {
    const std::vector<int> levels = LevelScenes::ShippedLevels();
    for (int level = 1; level <= 5; ++level)
        EXPECT_NE(std::find(levels.begin(), levels.end(), level), levels.end()) << "Level" << level;
}

/// How a replay of a level ended.
struct Outcome {
    bool completed = false;
    int stars = 0, deaths = 0, score = 0;
    double seconds = 0;
    std::vector<std::string> loggedErrors;
};

/// Plays `level` through its real scene with `taps`, on a fresh player record that has had every
/// lesson (the stored taps know of no prompt), until it is completed or
/// a minute after the last tap (the solution's last turn leads straight into the end point).
Outcome Play(int level, const std::vector<ScriptedInput>& taps) {
    test::TestWorld w;
    Outcome out;
    Debug::Sink previous = Debug::SetSink([&](LogLevel logLevel, std::string_view line) {
        if (logLevel == LogLevel::Error) out.loggedErrors.emplace_back(line);
    });
    UserData::Instance() = UserData();
    UserData::Instance().Reset();
    LevelLesson::CompleteAll();
    GameScenes::Register(w.world());
    HeadlessBackend player;
    player.SetScript(taps);
    const bool loaded = w.world().LoadSceneImmediate(w.world().SceneByName(Settings::LevelScene + std::to_string(level)).buildIndex);
    const double giveUp = taps.back().time + 60;
    const Common* common = Common::ShareInstance();
    while (loaded && common && !common->isMapCompleted && player.virtualTime() < giveUp) {
        player.PumpEvents(w.world());
        w.world().Tick(player.NextFrameDelta());
    }
    Debug::SetSink(std::move(previous));
    if (!loaded) out.loggedErrors.push_back("the scene did not load");
    if (common) {
        out.completed = common->isMapCompleted;
        out.stars = common->star;
        out.score = common->score;
    }
    if (GameManager* manager = GameManager::Instance()) out.deaths = manager->dieNum;
    out.seconds = player.virtualTime();
    return out;
}

/// A shipped level's map and the taps of its stored solution.
struct ShippedSolution {
    std::optional<LevelMap> map;
    std::vector<ScriptedInput> taps;

    void Load(int level) {
        std::vector<std::string> errors;
        map = LevelMap::Load(LevelScenes::MapPath(level), errors);
        ASSERT_TRUE(map) << errors.front();
        EXPECT_TRUE(errors.empty()) << errors.front();
        std::string error;
        auto parsed = ParseTapScript(map->solution, error);
        ASSERT_TRUE(parsed && !parsed->empty()) << "the map's solution: " << error;
        taps = *parsed;
    }
};

/// One shipped level.
class ShippedLevelTest : public ::testing::TestWithParam<int>, protected ShippedSolution {
protected:
    void SetUp() override { Load(GetParam()); }
};

TEST_P(ShippedLevelTest, ItsSolutionCompletesItWithEveryStarOnOffer) {
    const int level = GetParam();
    const Outcome out = Play(level, taps);
    for (const std::string& line : out.loggedErrors) ADD_FAILURE() << "logged: " << line;

    ASSERT_TRUE(out.completed) << "still playing after " << out.seconds << " s";
    EXPECT_GE(out.stars, 1);
    EXPECT_EQ(out.stars, StarsOnOffer(*map)) << "the solution leaves stars behind";
    EXPECT_EQ(out.deaths, 0) << "the solution dies on the way";
    const auto& record = UserData::Instance().MapsData();
    ASSERT_EQ(record.size(), 1u);
    EXPECT_EQ(record[0].GetInt(Settings::MapLevelKey), level);
    EXPECT_EQ(record[0].GetInt(Settings::MapStarKey), out.stars);
    EXPECT_EQ(record[0].GetInt(Settings::MapScoreKey), out.score);
}

TEST_P(ShippedLevelTest, OffersTheBoostersItsContentsCallForAtItsChaptersPrices) {
    // A hunter in a level without monsters, or a fragment eater without fragments, is coins for nothing.
    ASSERT_TRUE(map->boosters) << "no boosters property: the menu would offer all nine";
    const bool monsters = !map->ObjectsOf("Monster").empty() || !map->ObjectsOf("MonsterCircle").empty() ||
                          !map->ObjectsOf("MonsterFish").empty() || !map->ObjectsOf("MonsterPath").empty();
    const bool fragments = !map->ObjectsOf("StarFragment").empty();
    const int chapter = ChapterLook::ChapterOf(GetParam());
    std::vector<ToolkitOffer> expected;
    for (int i = 0; i < BoosterTypeHelper::Count; ++i) {
        const auto type = static_cast<ToolkitType>(i);
        const bool forMonsters = type == ToolkitType::TOOLKIT_MONSTER_HUNTER || type == ToolkitType::TOOLKIT_TIME_FREEZE ||
                                 type == ToolkitType::TOOLKIT_TIME_SLOW || type == ToolkitType::TOOLKIT_IMMORTAL_SNAKE;
        if ((forMonsters && !monsters) || (type == ToolkitType::TOOLKIT_STAR_FRAGMENT_EATER && !fragments)) continue;
        expected.push_back({type, BoosterTypeHelper::DefaultCost(type, chapter)});
    }
    std::vector<ToolkitOffer> offered = BoosterTypeHelper::Priced(*map->boosters, chapter);
    auto byType = [](const ToolkitOffer& a, const ToolkitOffer& b) { return a.type < b.type; };
    std::sort(offered.begin(), offered.end(), byType);
    ASSERT_EQ(offered.size(), expected.size()) << "monsters " << monsters << ", fragments " << fragments;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(offered[i].type, expected[i].type) << ToolkitTypeName(expected[i].type) << " is not offered";
        EXPECT_EQ(offered[i].cost, expected[i].cost) << ToolkitTypeName(offered[i].type);
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevelTest, ::testing::ValuesIn(LevelScenes::ShippedLevels()),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

/// One tap of a shipped level's solution: a case of its own, so that the long levels' many replays
/// spread over the test runner's jobs instead of filling one test's time limit.
struct ShippedTap {
    int level = 0;
    std::size_t tap = 0;
};

void PrintTo(const ShippedTap& t, std::ostream* os) { *os << "Level" << t.level << ", tap " << t.tap; }

std::vector<ShippedTap> ShippedTaps() {
    std::vector<ShippedTap> out;
    for (int level : LevelScenes::ShippedLevels()) {
        std::vector<std::string> errors;
        const auto map = LevelMap::Load(LevelScenes::MapPath(level), errors);
        std::string error;
        const auto taps = map ? ParseTapScript(map->solution, error) : std::nullopt;
        // A level without a readable solution keeps one case, which fails loading it.
        const std::size_t count = taps && !taps->empty() ? taps->size() : 1;
        for (std::size_t i = 0; i < count; ++i) out.push_back({level, i});
    }
    return out;
}

class ShippedTapTest : public ::testing::TestWithParam<ShippedTap>, protected ShippedSolution {
protected:
    void SetUp() override { Load(GetParam().level); }
};

TEST_P(ShippedTapTest, MayComeABitEarlyOrLate) {
    // A player's thumb is not a metronome: each tap alone moved this far either way still wins.
    constexpr double Slack = 0.15;
    const int stars = StarsOnOffer(*map);
    const std::size_t i = GetParam().tap;
    ASSERT_LT(i, taps.size());
    for (double shift : {-Slack, Slack}) {
        std::vector<ScriptedInput> moved = taps;
        moved[i].time += shift;
        const Outcome out = Play(GetParam().level, moved);
        EXPECT_TRUE(out.completed && out.stars == stars && out.deaths == 0)
            << "tap " << i << " at " << taps[i].time << " s moved by " << shift << " s: completed " << out.completed
            << ", " << out.stars << " of " << stars << " stars, " << out.deaths << " deaths";
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedTapTest, ::testing::ValuesIn(ShippedTaps()),
                         [](const ::testing::TestParamInfo<ShippedTap>& info) {
                             return "Level" + std::to_string(info.param.level) + "Tap" + std::to_string(info.param.tap);
                         });

TEST(ShippedLevelsTest, AHeadlessRunReportsTheFinishedLevel) {
    // Level 2 teaches food: its route eats every piece on the way into the end point.
    test::TestWorld w;
    std::vector<std::string> errors;
    auto map = LevelMap::Load(LevelScenes::MapPath(2), errors);
    ASSERT_TRUE(map);
    LevelScenes::PlaceMap(*map); // the result line is in the scene's world units
    const std::string taps = (w.dataDir() / "solution.taps").string();
    std::ofstream(taps) << map->solution << "\n";
    const test::GameRun run = test::RunGame("--headless --scene Level2 --seconds 60 --taps " + taps + " --data-dir " +
                                            w.dataDir().string());
    ASSERT_EQ(run.status, 0);
    const auto line = nlohmann::json::parse(run.output, nullptr, false);
    ASSERT_TRUE(line.is_object()) << run.output;

    EXPECT_EQ(line["scene"], "Level2");
    EXPECT_EQ(line["completed"], true);
    EXPECT_EQ(line["stars"], StarsOnOffer(*map));
    EXPECT_EQ(line["foodEaten"], map->ObjectsOf("Food").size());
    EXPECT_EQ(line["score"], 10000 * StarsOnOffer(*map) + 500 * static_cast<int>(map->ObjectsOf("Food").size()));
    EXPECT_EQ(line["lives"], 0);
    EXPECT_EQ(line["deaths"], 0);
    // The head stopped in the end point's mouth, heading into it.
    const LevelObject& end = *map->ObjectsOf("EndPoint").front();
    const Vector2 head{line["head"]["x"].get<float>(), line["head"]["y"].get<float>()};
    EXPECT_LT(Vector2::Distance(head, end.position), LevelMap::CellSize) << head.x << ", " << head.y;
    const int mouth = end.properties.value("direction", 1);
    EXPECT_FLOAT_EQ(line["head"]["angle"].get<float>(), std::fmod(Heading::Angle(mouth) + 180, 360));

    // The snake from the head back: the head, the two built-in segments and one per food, each
    // a spacing from the one ahead along the path (less in a straight line across a corner).
    const auto& segments = line["segments"];
    ASSERT_TRUE(segments.is_array());
    ASSERT_EQ(segments.size(), 3 + map->ObjectsOf("Food").size());
    EXPECT_EQ(segments[0], line["head"]);
    for (std::size_t i = 1; i < segments.size(); ++i) {
        const Vector2 ahead{segments[i - 1]["x"].get<float>(), segments[i - 1]["y"].get<float>()};
        const Vector2 at{segments[i]["x"].get<float>(), segments[i]["y"].get<float>()};
        const float gap = Vector2::Distance(ahead, at);
        EXPECT_LE(gap, 0.3f + 0.002f) << i;
        EXPECT_GE(gap, 0.3f / std::sqrt(2.0f) - 0.002f) << i;
    }
}

TEST(ShippedLevelsTest, TheTiledProjectTypesEveryClassAndPropertyTheMapsUse) {
    // A designer picks classes and fields from the project's list; a map using one it lacks was hand-typed.
    std::ifstream file(Application::streamingAssetsPath() + "/levels/quarterturn.tiled-project");
    const auto project = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(project.is_object()) << "assets/levels/quarterturn.tiled-project is not JSON";
    std::map<std::string, nlohmann::json> types;
    for (const auto& type : project["propertyTypes"]) types[type["name"].get<std::string>()] = type;

    RegisterGamePrefabs();
    for (const auto& [name, type] : types) {
        const auto& use = type["useAs"];
        if (std::find(use.begin(), use.end(), "map") != use.end()) continue; // the map's own fields
        EXPECT_TRUE(Prefabs::Has(name)) << "the project offers '" << name << "', which the game does not build";
    }
    auto member = [&](const std::string& cls, const std::string& property) -> std::string {
        for (const auto& m : types[cls]["members"])
            if (m["name"] == property) return m["type"];
        return "";
    };
    for (int level : LevelScenes::ShippedLevels()) {
        SCOPED_TRACE("Level" + std::to_string(level));
        std::ifstream in(LevelScenes::MapPath(level));
        const auto map = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(map.is_object());
        for (const auto& layer : map["layers"])
            for (const auto& object : layer.value("objects", nlohmann::json::array())) {
                const std::string cls = object.value("type", object.value("class", ""));
                ASSERT_TRUE(types.count(cls)) << "class '" << cls << "' is missing from the project";
                for (const auto& property : object.value("properties", nlohmann::json::array()))
                    EXPECT_EQ(member(cls, property["name"]), property["type"].get<std::string>())
                        << cls << "." << property["name"].get<std::string>();
            }
        for (const auto& tile : map["tilesets"][0].value("tiles", nlohmann::json::array()))
            EXPECT_TRUE(types.count(tile.value("type", "Wall"))) << tile;
    }
}

} // namespace
} // namespace qt
