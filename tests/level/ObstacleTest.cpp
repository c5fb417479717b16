// What blocks or holds the snake: rocks that a helmet breaks once, walls, water and mountains with
// their hit effects by chapter, tussocks that hold the snake until a tap, turn tiles that turn it
// at their middle, and wrong values in the level map. Each scene runs the snake from a start point
// at the origin, facing right, into the objects laid in its lane.

#include "core/Settings.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "level/GateCornerController.h"
#include "level/GateCornerRemoteController.h"
#include "level/RockController.h"
#include "level/TeleportController.h"
#include "snake/MySnake.h"
#include "snake/SnakeSegment.h"
#include "tests/level/ObstacleScene.h"

#include <gtest/gtest.h>

#include <functional>

namespace qt {
namespace {

using test::ObstacleScene;
using Direction = test::LevelScene::Direction;

// --- rocks ---------------------------------------------------------------------------------------------

struct RockCase {
    const char* prefab;
    int type;
    const char* effect;
    const char* look; // boulder or crate
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of RockCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const RockCase& c, std::ostream* os) { *os << c.prefab << " type " << c.type; }

class RockTest : public ::testing::TestWithParam<RockCase> {};

// The helmet at 0.6, the rock under test at 1.2 and a plain rock at 1.8 lie in one lane, so the
// head meets them in that order. The waits below follow the same order: helmet taken, first rock
// gone, snake dead. Moving an object means keeping this spacing and the time limits in step.
TEST_P(RockTest, AHelmetBreaksOneRockAndTheSecondKills) {
    const RockCase& c = GetParam();
    ObstacleScene s;
    s.Place("StartPoint", {0, 0}, Direction::Right);
    s.Place("Helmet", {0.6f, 0});
    Ref<GameObject> first(s.PlaceWith(c.prefab, {1.2f, 0}, {{"type", c.type}}));
    Ref<GameObject> second(s.PlaceWith("SmallRock", {1.8f, 0}));
    s.Begin();
    // The same prefab serves two types with different sprites, so this shows that the "type"
    // property reached the rock and not just that the prefab was found.
    EXPECT_EQ(first->GetComponent<SpriteRenderer>()->sprite(), Resources::LoadSprite("Level/Obstacles", c.look));
    s.Tap();

    // Waiting for the helmet first separates two failures: a snake that never picked it up stops
    // here, and one whose helmet did not help stops at the next wait.
    ASSERT_TRUE(s.RunUntil([&] { return s.common->isHaveHelmet; }, 3));
    ASSERT_TRUE(s.RunUntil([&] { return !first->activeSelf(); }, 6)) << "the rock did not break";
    s.w.Frames(1);
    EXPECT_FALSE(s.common->isHaveHelmet) << "the helmet is used up";
    EXPECT_FALSE(s.common->isCantMove) << "the snake passes on";
    // ActiveEffect returns nullptr when no live object has the name, so the assertion has to come
    // before the position is read.
    GameObject* effect = s.ActiveEffect(c.effect);
    ASSERT_NE(effect, nullptr) << c.effect;
    EXPECT_EQ(ObstacleScene::Pos(effect), (Vector2{1.2f, 0}));
    // Exactly one of the four pools may answer. The names are compared as std::string because
    // comparing two const char* would compare addresses, not text.
    for (const char* other : {Settings::Lv1BreakingRockEffectSmallPool, Settings::Lv1BreakingRockEffectBigPool,
                              Settings::Lv2BreakingRockEffectSmallPool, Settings::Lv2BreakingRockEffectBigPool})
        if (std::string(other) != c.effect) {
            EXPECT_EQ(s.ActiveEffects(other), 0) << other;
        }

    ASSERT_TRUE(s.RunUntil([&] { return s.common->isCantMove; }, 4)) << "the second rock did not kill";
    EXPECT_TRUE(second->activeSelf());
    // The expected place is 1.8 - 0.13 - 0.1 = 1.57, so the head stops 0.23 short of the rock's
    // centre and does not run into it.
    EXPECT_NEAR(ObstacleScene::Pos(s.head).x, 1.8f - 0.13f - 0.1f, 0.01f) << "stopped where it touched the rock";
    EXPECT_EQ(s.common->life, 1);

    // The restart brings the broken rock and the helmet back.
    s.w.Seconds(0.6);
    // The snake is dead at this point, so the tap restarts the level and does not turn the head.
    s.Tap();
    s.w.Frames(1);
    EXPECT_TRUE(first->activeSelf());
    // The helmet is back in the level but not on the snake: what was picked up before the death
    // does not carry over.
    EXPECT_FALSE(s.common->isHaveHelmet);
}

// Types 0 and 2 are the small boulder and crate, 1 and 3 the big ones, and each pairs with the
// prefab of its size. The type is appended to the test name because a prefab occurs twice and
// GoogleTest needs unique names, as in SmallRock0 and SmallRock2.
INSTANTIATE_TEST_SUITE_P(Types, RockTest,
                         ::testing::Values(RockCase{"SmallRock", 0, "Lv1_BreakingRock2", "rock_small"},
                                           RockCase{"Rock", 1, "Lv1_BreakingRock", "rock_big"},
                                           RockCase{"SmallRock", 2, "LV2_BoxBreaking1", "crate_small"},
                                           RockCase{"Rock", 3, "Lv2_BoxBreaking2", "crate_big"}),
                         [](const auto& info) { return std::string(info.param.prefab) + std::to_string(info.param.type); });

// A wrong value must be logged and survived, not refused: PlaceWith turns any problem returned by
// the map builder into a test failure, so these messages have to arrive through the log alone.
TEST(ObstacleMapTest, WrongValuesAreNamedAndTheDefaultsKept) {
    struct Case {
        const char* prefab;
        nlohmann::json properties;
        const char* message;
        std::function<bool(GameObject*)> keptDefault;
    };
    // The prefix "test.tmj: object 0 'X'" is made of the file name PlaceWith sets, the index of
    // its single object and the name passed below. The last case has no such prefix, as its
    // message names the switch itself. Changing PlaceWith's file name breaks the first four.
    const Case cases[] = {
        {"Rock", {{"type", 7}}, "test.tmj: object 0 'X': rock 'type' must be 0 to 3, not 7; keeping 1",
         [](GameObject* go) { return go->GetComponent<RockController>()->type == RockTypeChapter::Chapter1Big; }},
        {"TeleportA", {{"direction", 9}}, "test.tmj: object 0 'X': teleport 'direction' must be 0 to 3, not 9; keeping 2",
         [](GameObject* go) { return go->GetComponent<TeleportController>()->direction == TeleportDirection::Top; }},
        {"GateCorner", {{"rotateAmount", 45}}, "test.tmj: object 0 'X': gate 'rotateAmount' must be 90 or 180, not 45",
         [](GameObject* go) { return go->GetComponent<GateCornerController>()->rotateAmount == GateRotate::_90; }},
        {"GateCorner", {{"rotateDirection", 0}},
         "test.tmj: object 0 'X': gate 'rotateDirection' must be 1 (Left) or -1 (Right), not 0",
         [](GameObject* go) {
             return go->GetComponent<GateCornerController>()->rotateDirection == RotateDirection::Left;
         }},
        {"GateCornerRemote", {{"gateCorner", "Nope"}},
         "GateCornerRemote 'X': no GateCorner named 'Nope'; the switch turns nothing",
         [](GameObject* go) { return !go->GetComponent<GateCornerRemoteController>()->gateCorner; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ObstacleScene s;
        // The capture has to exist before the object is placed. Placing and the first frame then
        // both fall inside it, so a message counts whichever of the two logs it.
        test::LogCapture log;
        GameObject* go = s.PlaceWith(c.prefab, {1, 0}, c.properties, 0, "X");
        s.w.Frames(1);
        EXPECT_TRUE(log.Contains(c.message));
        EXPECT_TRUE(c.keptDefault(go));
    }
}

// --- deadly cells ------------------------------------------------------------------------------------

struct DeadlyCase {
    const char* prefab;
    int level;
    const char* effect;
    /// The sheet and sprite it is drawn with in that level.
    const char* sheet;
    const char* look;
};

void PrintTo(const DeadlyCase& c, std::ostream* os) { *os << c.prefab << " in level " << c.level; }

class DeadlyTest : public ::testing::TestWithParam<DeadlyCase> {};

TEST_P(DeadlyTest, TheHeadDiesWithTheEffectOfTheChapter) {
    const DeadlyCase& c = GetParam();
    ObstacleScene s;
    // The level is set before the obstacle is placed because both the sprite and the hit effect
    // depend on it: the same Wall is stone in level 50 and water in 51.
    MapManager::Instance()->currentLevelPlayed = c.level;
    s.Place("StartPoint", {0, 0}, Direction::Right);
    GameObject* obstacle = s.PlaceWith(c.prefab, {0.9f, 0});
    s.Begin();
    EXPECT_EQ(obstacle->GetComponent<SpriteRenderer>()->sprite(), Resources::LoadSprite(c.sheet, c.look));
    s.Tap();

    ASSERT_TRUE(s.RunUntil([&] { return s.common->isCantMove; }, 4));
    s.w.Frames(1);
    EXPECT_EQ(s.common->life, 1);
    // Picks the effect that must stay away: the water one for a case that names the wall effect,
    // otherwise the wall one. The std::string makes this a comparison of text, not of pointers.
    const std::string other = c.effect == std::string(Settings::SnakeHitWallPool) ? Settings::SnakeHitWaterPool
                                                                                   : Settings::SnakeHitWallPool;
    // Exactly one effect may be live, so a hit reported twice fails here. It also guarantees that
    // ActiveEffect below does not return nullptr.
    ASSERT_EQ(s.ActiveEffects(c.effect), 1) << c.effect;
    EXPECT_EQ(s.ActiveEffects(other), 0) << other;
    // The effect belongs where the head died, unlike the breaking rock's effect, which appears at
    // the rock's own centre.
    EXPECT_EQ(ObstacleScene::Pos(s.ActiveEffect(c.effect)), ObstacleScene::Pos(s.head));
}

// Levels 50 and 51 lie on either side of a change: the wall goes from stone to water and takes the
// water effect with it. The mountain keeps the wall effect in 51, so the effect follows from the
// level and the prefab together.
INSTANTIATE_TEST_SUITE_P(
    Chapters, DeadlyTest,
    ::testing::Values(DeadlyCase{"Wall", 25, "snakeHitWall", "Level/Tiles", "wall_hedge"},
                      DeadlyCase{"Wall", 50, "snakeHitWall", "Level/Tiles", "wall_stone"},
                      DeadlyCase{"Wall", 51, "WaterDieEffect", "Level/Obstacles", "water"},
                      DeadlyCase{"Water", 51, "WaterDieEffect", "Level/Obstacles", "water"},
                      DeadlyCase{"Mountain", 51, "snakeHitWall", "Level/Obstacles", "mountain"}),
    [](const auto& info) { return std::string(info.param.prefab) + std::to_string(info.param.level); });

// --- tussocks and turn tiles -----------------------------------------------------------------------

/// The head and the body segments from the head back.
std::vector<GameObject*> Chain(ObstacleScene& s) {
    // The head goes in first, so index 0 is the head; the tussock test relies on this when it
    // measures from held[0].
    std::vector<GameObject*> parts{s.head};
    for (const Ref<GameObject>& child : s.head->GetComponent<MySnake>()->childList) parts.push_back(child.get());
    return parts;
}

TEST(TussockTest, HoldsTheWholeSnakeUntilATapThatOnlyReleasesIt) {
    ObstacleScene s;
    s.Place("StartPoint", {0, 0}, Direction::Right);
    s.PlaceWith("Tussock", {0.9f, 0});
    s.Begin();
    s.Tap();
    ASSERT_TRUE(s.RunUntil([&] { return s.common->isInTussock; }, 4));
    const std::vector<GameObject*> parts = Chain(s);
    std::vector<Vector2> held;
    for (GameObject* part : parts) held.push_back(ObstacleScene::Pos(part));

    s.w.Seconds(1);
    // The comparison is with the positions in the frame of the catch, for the body as well as the
    // head, so a tail that went on closing up would fail.
    for (std::size_t i = 0; i < parts.size(); ++i) EXPECT_EQ(ObstacleScene::Pos(parts[i]), held[i]) << i;
    EXPECT_FALSE(s.common->isCantMove);

    s.Tap();
    EXPECT_FALSE(s.common->isInTussock);
    // Angles count anticlockwise from up, so 270 is facing right. An ordinary tap here would give
    // 180, as the last lines show.
    EXPECT_FLOAT_EQ(ObstacleScene::Angle(s.head), 270) << "the releasing tap does not turn";
    s.w.Seconds(0.5);
    // Half a second at about 0.2 units per second gives 0.1. Measuring from the held position also
    // shows that the snake does not jump ahead to make up for the second it stood still.
    EXPECT_NEAR(ObstacleScene::Pos(s.head).x - held[0].x, 0.1f, 0.01f) << "moving on to the right";
    s.Tap();
    EXPECT_FLOAT_EQ(ObstacleScene::Angle(s.head), 180) << "the next tap turns";
}

TEST(TurnTileTest, TurnsTheHeadAtTheTileMiddleInTheTileSense) {
    struct Case {
        bool isRight;
        float heading;
    };
    // The snake arrives at 270. A right turn takes off 90 and gives 180, facing down; a left turn
    // adds 90 and gives 360, which reads as 0, facing up.
    for (const Case& c : {Case{true, 180}, Case{false, 0}}) {
        SCOPED_TRACE(c.isRight ? "right" : "left");
        ObstacleScene s;
        s.Place("StartPoint", {0, 0}, Direction::Right);
        // Its arrow comes in from the left, the way the snake arrives.
        GameObject* tile = s.PlaceWith("TurnDirection", {1.2f, 0}, {{"isRight", c.isRight}}, 270);
        s.Begin();
        EXPECT_EQ(tile->GetComponent<SpriteRenderer>()->flipX(), !c.isRight);
        s.Tap();
        // This stops at the first frame with a changed angle, and the next line expects the final
        // heading already, so the turn must be a single step. A gradual turn would fail.
        ASSERT_TRUE(s.RunUntil([&] { return ObstacleScene::Angle(s.head) != 270; }, 6));
        EXPECT_FLOAT_EQ(ObstacleScene::Angle(s.head), c.heading);
        EXPECT_NEAR(ObstacleScene::Pos(s.head).x, 1.2f, 0.01f);
        EXPECT_NEAR(ObstacleScene::Pos(s.head).y, 0, 1e-4f);
        // The body makes the same turn at the same point.
        auto* mid = s.head->GetComponent<MySnake>()->midSegment.get();
        ASSERT_TRUE(s.RunUntil([&] { return ObstacleScene::Angle(mid) != 270; }, 2));
        EXPECT_FLOAT_EQ(ObstacleScene::Angle(mid), c.heading);
        EXPECT_NEAR(ObstacleScene::Pos(mid).x, 1.2f, 0.01f);
    }
}

// For each of the 16 combinations the tile is laid 1.2 ahead of the head, whichever way it faces.
// The test checks the first turn and then lets the body follow, so a second turn would show in the
// final angles.
TEST(TurnTileTest, TurnsOnceOnTheMiddleFromWhicheverSideTheHeadComes) {
    // Every arrival side, both senses, the tile turned two ways: the arrow says nothing about
    // where the head may come from.
    const Direction sides[] = {Direction::Left, Direction::Right, Direction::Top, Direction::Down};
    for (const Direction side : sides)
        for (const bool isRight : {true, false})
            for (const float rotation : {0.0f, 90.0f}) {
                SCOPED_TRACE(testing::Message() << "heading " << static_cast<int>(side) << (isRight ? " right" : " left")
                                                << " tile at " << rotation);
                ObstacleScene s;
                s.Place("StartPoint", {0, 0}, side);
                s.Begin();
                const float heading = ObstacleScene::Angle(s.head);
                const Vector2 way = s.head->transform()->up();
                const Vector2 middle = way * 1.2f;
                // The tile is placed after Begin, unlike in the other tests, because its position
                // comes from the head's own direction. Heading right, the way is (1, 0) and the
                // middle (1.2, 0).
                s.PlaceWith("TurnDirection", middle, {{"isRight", isRight}}, rotation);
                s.Tap();
                ASSERT_TRUE(s.RunUntil([&] { return ObstacleScene::Angle(s.head) != heading; }, 8));
                // The sum can leave the range of a full turn: 270 + 90 is 360 and has to compare
                // as 0, and 0 - 90 has to compare as 270.
                const float turned = Mathf::NormalizeAngle(heading + (isRight ? -90.0f : 90.0f));
                EXPECT_FLOAT_EQ(ObstacleScene::Angle(s.head), turned);
                EXPECT_LT(Vector2::Distance(ObstacleScene::Pos(s.head), middle), 1e-4f) << "on the middle";

                // The whole snake turns there, once, and runs on in the tile's new lane.
                s.w.Seconds(4);
                const Vector2 across = s.head->transform()->up();
                for (GameObject* part : Chain(s)) {
                    SCOPED_TRACE(part->name);
                    EXPECT_FLOAT_EQ(ObstacleScene::Angle(part), turned);
                    const Vector2 off = ObstacleScene::Pos(part) - middle;
                    // The cross product with the unit heading is the sideways distance from the
                    // line through the tile's middle. With the snake now heading down, across is
                    // (0, -1): a part at (1.2, -0.5) gives 0, and one at (1.3, -0.5) gives -0.1
                    // and fails. How far along the lane a part has come does not matter.
                    EXPECT_NEAR(off.x * across.y - off.y * across.x, 0, 1e-3f) << "on the lane";
                }
                EXPECT_FALSE(s.common->isCantMove);
                EXPECT_EQ(s.manager->dieNum, 0);
            }
}

} // namespace
} // namespace qt
