// The companion snake in small hand-built levels: made and placed by its start point, turned by
// the same taps to its own side, eating plain food and passing the player's pickups, costing a
// life when it hits something, put back by the restart, and leaving the finish to the player.

#include "core/Common.h"
#include "core/Settings.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "level/FoodPickup.h"
#include "level/LevelProperties.h"
#include "meta/PopupManager.h"
#include "snake/FemaleInputController.h"
#include "snake/FemaleSnake.h"
#include "snake/FemaleStartPointController.h"
#include "snake/MySnake.h"
#include "tests/support/LevelScene.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace qt {
namespace {

using test::LevelScene;
using Direction = LevelScene::Direction;

/// A level with the player's start point at the origin facing right and the companion's below it.
struct CompanionLevel {
    explicit CompanionLevel(Vector2 companionStart = {0, -1.5f}, Direction heading = Direction::Right,
                            bool turnRight = true) {
        s.Place("StartPoint", {0, 0}, Direction::Right);
        start = s.Place("FemaleStartPoint", companionStart);
        LevelProperties properties("FemaleStartPoint",
                                   nlohmann::json{{"direction", static_cast<int>(heading)}, {"isTurnRight", turnRight}});
        for (LevelPropertyReceiver* receiver : start->GetComponentsInChildren<LevelPropertyReceiver>(true))
            receiver->ApplyLevelProperties(properties);
    }
    void Begin() {
        s.Begin();
        head = GameObject::Find(FemaleSnake::HeadName);
        ASSERT_NE(head, nullptr);
        companion = head->GetComponent<FemaleSnake>();
    }
    /// The start tap, then a turn once the gap has passed.
    void StartAndTurn() {
        s.Tap();
        s.w.Seconds(0.5);
        s.Tap();
    }
    float Angle() const { return head->transform()->angle(); }
    float PlayerAngle() const { return s.head->transform()->angle(); }
    int Deaths() const { return UserData::Instance().Died(); }

    LevelScene s;
    GameObject* start = nullptr;
    GameObject* head = nullptr;
    FemaleSnake* companion = nullptr;
};

Animator* Face(GameObject* head) { return head->GetComponent<Animator>(); }

/// The ghost stands at the head `died`, whose face is the dead one; the head `lives` looks alive.
void ExpectDiedAt(LevelScene& s, GameObject* died, GameObject* lives) {
    GameObject* ghost = s.manager->snakeGhost.get();
    ASSERT_NE(ghost, nullptr);
    EXPECT_TRUE(ghost->activeInHierarchy());
    EXPECT_LT(Vector2::Distance(LevelScene::Pos(ghost), LevelScene::Pos(died)), 1e-4f)
        << "the ghost is " << Vector2::Distance(LevelScene::Pos(ghost), LevelScene::Pos(lives)) << " from the other head";
    EXPECT_TRUE(Face(died)->IsInState("Died")) << died->name;
    EXPECT_FALSE(Face(lives)->IsInState("Died")) << lives->name;
}

/// After the restart: no ghost, both faces alive.
void ExpectNoneDied(LevelScene& s, GameObject* companionHead) {
    EXPECT_EQ(s.manager->snakeGhost.get(), nullptr);
    EXPECT_FALSE(Face(companionHead)->IsInState("Died"));
    EXPECT_FALSE(Face(s.head)->IsInState("Died"));
}

void ExpectAt(GameObject* go, Vector2 at, float angle) {
    ASSERT_NE(go, nullptr);
    EXPECT_NEAR(LevelScene::Pos(go).x, at.x, 1e-4f) << go->name;
    EXPECT_NEAR(LevelScene::Pos(go).y, at.y, 1e-4f) << go->name;
    EXPECT_FLOAT_EQ(LevelScene::Angle(go), angle) << go->name;
}

TEST(CompanionTest, ItsStartPointMakesAndPlacesItOneCellOutWithTheSegmentsBehind) {
    const struct {
        Direction heading;
        float angle;
        Vector2 step; // one spacing along the heading
    } cases[] = {
        {Direction::Left, 90, {-0.3f, 0}},
        {Direction::Right, 270, {0.3f, 0}},
        {Direction::Top, 0, {0, 0.3f}},
        {Direction::Down, 180, {0, -0.3f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        CompanionLevel level({1.2f, -2.4f}, c.heading);
        level.Begin();
        const Vector2 at{1.2f, -2.4f};
        ExpectAt(level.head, at + c.step, c.angle);
        ExpectAt(level.companion->midSegment.get(), at, c.angle);
        ExpectAt(level.companion->lastSegment.get(), at - c.step, c.angle);
        EXPECT_EQ(level.companion->childList.size(), 2u);
        EXPECT_EQ(level.s.manager->femaleStartPoint.get(), level.start->GetComponent<FemaleStartPointController>());
    }
}

TEST(CompanionTest, EveryTapButTheFirstTurnsItToItsOwnSideWhateverThePlayersSense) {
    const struct {
        bool turnRight;
        float first, second; // the companion's heading after one and two turns, from facing right
    } cases[] = {{true, 180, 90}, {false, 0, 90}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.turnRight ? "turns right" : "turns left");
        CompanionLevel level({0, -1.5f}, Direction::Right, c.turnRight);
        level.Begin();
        // The first tap starts the game and does not turn either snake.
        level.s.Tap();
        EXPECT_TRUE(level.s.common->isGameStart);
        EXPECT_FLOAT_EQ(level.Angle(), 270);
        level.s.w.Seconds(0.5);
        level.s.Tap();
        EXPECT_FLOAT_EQ(level.PlayerAngle(), 180);
        EXPECT_FLOAT_EQ(level.Angle(), c.first);
        // With the player's steering reversed the player turns left; the companion keeps its side.
        level.s.common->isTurnRight = false;
        level.s.w.Seconds(0.5);
        level.s.Tap();
        EXPECT_FLOAT_EQ(level.PlayerAngle(), 270);
        EXPECT_FLOAT_EQ(level.Angle(), c.second);
    }
}

TEST(CompanionTest, ATapTooSoonWaitsForTheGapAndATapOnAButtonTurnsNothing) {
    CompanionLevel level;
    level.Begin();
    // Two taps 0.1 s apart: one turn at once, the other 0.4 s after the first.
    level.StartAndTurn();
    const double first = level.s.Now();
    EXPECT_FLOAT_EQ(level.Angle(), 180);
    level.s.w.Seconds(0.1);
    level.s.Tap();
    EXPECT_FLOAT_EQ(level.Angle(), 180);
    EXPECT_TRUE(level.head->GetComponent<FemaleInputController>()->isWaitToTurn);
    ASSERT_TRUE(level.s.RunUntil([&] { return level.Angle() == 90; }, 1));
    EXPECT_NEAR(level.s.Now() - first, 0.4, 0.02);
    EXPECT_FLOAT_EQ(level.PlayerAngle(), 90) << "the two snakes turned together";

    // A tap that lands on a control turns neither.
    Canvas* hud = Canvas::Create("HUD");
    RectTransform* button = RectTransform::Create("PauseButton", hud->transform());
    button->SetSizeDelta({200, 200});
    button->gameObject()->AddComponent<UIImage>();
    level.s.w.Seconds(0.5);
    level.s.Tap();
    EXPECT_FLOAT_EQ(level.Angle(), 90);
    EXPECT_FLOAT_EQ(level.PlayerAngle(), 90);
}

TEST(CompanionTest, ItEatsPlainFoodAndPassesThePlayersPickupsAndTheEndPoint) {
    CompanionLevel level;
    GameObject* food = level.s.Place("Food", {0.9f, -1.5f});
    GameObject* reverse = level.s.Place("ReverseFood", {1.5f, -1.5f});
    GameObject* star = level.s.Place("Star", {2.1f, -1.5f});
    level.s.Place("EndPoint", {2.7f, -1.5f}, Direction::Left);
    level.Begin();
    level.s.Tap();
    ASSERT_TRUE(level.s.RunUntil([&] { return LevelScene::Pos(level.head).x > 3.2f; }, 20));
    EXPECT_TRUE(food->GetComponent<FoodPickup>()->isEaten);
    EXPECT_EQ(level.companion->childList.size(), 3u) << "the companion grew by one";
    EXPECT_EQ(level.s.head->GetComponent<MySnake>()->childList.size(), 2u) << "the player's snake did not";
    EXPECT_EQ(level.s.common->score, Settings::FoodScore);
    EXPECT_EQ(level.s.common->foodEat, 1);
    EXPECT_FALSE(reverse->GetComponent<FoodPickup>()->isEaten);
    EXPECT_TRUE(level.s.common->isTurnRight);
    EXPECT_TRUE(star->activeInHierarchy());
    EXPECT_EQ(level.s.common->star, 0);
    EXPECT_FALSE(level.s.common->isCantMove) << "the closed end point let the companion pass";
    EXPECT_FALSE(level.s.common->isMapCompleted);
    EXPECT_EQ(level.Deaths(), 0);
}

TEST(CompanionTest, ItsHitCostsALifeAndTheRestartPutsItBackOnItsStart) {
    const struct {
        const char* what;
        const char* prefab; // in the companion's lane, two cells ahead; none: the player's body
        Vector2 start;
        Direction heading;
    } cases[] = {
        {"a wall", "Wall", {0, -1.5f}, Direction::Right},
        {"water", "Water", {0, -1.5f}, Direction::Right},
        {"a rock", "SmallRock", {0, -1.5f}, Direction::Right},
        {"a beetle", "Monster", {0, -1.5f}, Direction::Right},
        {"the player's body", nullptr, {0.9f, -1.2f}, Direction::Top},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CompanionLevel level(c.start, c.heading);
        // (A beetle patrols away from the companion's start, so that the new life does not meet it at once.)
        if (c.prefab) level.s.Place(c.prefab, {0.9f, -1.5f}, Direction::Right);
        level.Begin();
        const Vector2 startHead = LevelScene::Pos(level.head);
        const float startAngle = level.Angle();
        level.s.Tap();
        ASSERT_TRUE(level.s.RunUntil([&] { return level.s.common->isCantMove; }, 8));
        EXPECT_EQ(level.Deaths(), 1);
        EXPECT_EQ(level.s.common->life, 1);
        // The ghost rises and the face greys where the companion died, not at the player's head.
        level.s.w.Frames(1);
        ExpectDiedAt(level.s, level.head, level.s.head);
        // The restart tap puts the companion back without turning it, and the next tap turns it.
        level.s.w.Seconds(0.6);
        level.s.Tap();
        EXPECT_FALSE(level.s.common->isCantMove);
        ExpectNoneDied(level.s, level.head);
        ExpectAt(level.head, startHead, startAngle);
        EXPECT_EQ(level.companion->childList.size(), 2u);
        EXPECT_TRUE(GameObject::FindGameObjectsWithTag(Settings::FemaleSnakeCorner).empty());
        level.s.w.Seconds(0.5);
        level.s.Tap();
        EXPECT_FLOAT_EQ(level.Angle(), startAngle == 0 ? 270 : startAngle - 90);
    }
}

TEST(CompanionTest, ItLaysACornerAtEachTurnThatItsTailClears) {
    CompanionLevel level;
    level.Begin();
    level.StartAndTurn();
    ASSERT_EQ(GameObject::FindGameObjectsWithTag(Settings::FemaleSnakeCorner).size(), 1u);
    // Two spacings later the tail has passed the elbow.
    level.s.w.Seconds(3.5);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag(Settings::FemaleSnakeCorner).empty());
}

TEST(CompanionTest, ThePlayersSnakeFinishesTheLevelWhileTheCompanionLives) {
    CompanionLevel level({0, -1.2f});
    level.s.Place("Star", {0.9f, 0});
    level.s.Place("EndPoint", {1.8f, 0}, Direction::Left);
    level.Begin();
    level.s.Tap();
    ASSERT_TRUE(level.s.RunUntil([&] { return level.s.common->isMapCompleted; }, 12));
    EXPECT_EQ(level.s.common->star, 1);
    EXPECT_EQ(level.Deaths(), 0);
    EXPECT_TRUE(level.s.common->isCantMove);
    const Vector2 at = LevelScene::Pos(level.head);
    level.s.w.Seconds(1);
    EXPECT_NEAR(LevelScene::Pos(level.head).x, at.x, 1e-5f) << "the companion stops with the finish";
}

TEST(CompanionTest, APlayersHeadComingIntoItsStartPointCostsALife) {
    // The companion leaves downwards; the player's head then runs left along the strip above its burrow.
    LevelScene s;
    s.Place("StartPoint", {1.8f, 0.6f}, Direction::Down);
    s.Place("FemaleStartPoint", {0.9f, -0.6f}, Direction::Down);
    s.Begin();
    s.Tap();
    s.w.Seconds(2.5);
    s.Tap();
    EXPECT_FLOAT_EQ(LevelScene::Angle(s.head), 90);
    ASSERT_TRUE(s.RunUntil([&] { return s.common->isCantMove; }, 4));
    EXPECT_EQ(UserData::Instance().Died(), 1);
    EXPECT_GT(LevelScene::Pos(s.head).x, 1.3f) << "it died at the strip's edge, not further on";
    // This time the player's snake is the one that died.
    s.w.Frames(1);
    ExpectDiedAt(s, s.head, GameObject::Find(FemaleSnake::HeadName));
}

} // namespace
} // namespace qt
