// The level manager on small hand-built levels: the opening iris, a level without start or end
// point, death and its statistics, the restart tap and what it restores, the completion bonus.

#include "core/Helper.h"
#include "core/Settings.h"
#include "core/UserData.h"
#include "engine/animation/Animator.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/timescale/Timekeeper.h"
#include "level/FoodController.h"
#include "level/ReverseFoodController.h"
#include "play/InOutSprite.h"
#include "snake/EndPointController.h"
#include "snake/InputController.h"
#include "snake/MySnake.h"
#include "tests/support/LevelScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace qt {
namespace {

using test::LevelScene;
using Direction = LevelScene::Direction;

int CountLines(const test::LogCapture& log, const std::string& fragment) {
    return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(), [&](const std::string& line) {
        return line.find(fragment) != std::string::npos;
    }));
}

void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

/// After the head has left the start point (facing right): a U-turn, down then left, that brings
/// it back past the start point, which costs the life.
void DieAtTheStartPoint(LevelScene& s) {
    ASSERT_TRUE(s.RunUntil([&] { return s.common->isSnakeGoOut; }, 2));
    s.w.Seconds(1.2);
    s.Tap();
    s.w.Seconds(1.5);
    s.Tap();
    ASSERT_TRUE(s.RunUntil([&] { return s.common->isCantMove; }, 4));
}

TEST(GameManagerTest, TheLevelOpensWithTheIrisOnTheHead) {
    LevelScene s;
    s.camera->transform()->SetPosition({0.5f, 1});
    s.Place("StartPoint", {1.5f, -2}, Direction::Top);
    s.Begin();
    GameObject* transition = GameObject::Find("StartTransition");
    ASSERT_NE(transition, nullptr);
    auto* iris = transition->GetComponent<InOutSprite>();
    const float h = s.camera->orthographicSize;
    EXPECT_EQ(LevelScene::Pos(transition), (Vector2{0.5f, 1}));
    ExpectNear(iris->outerSize(), {4 * h * s.camera->aspect(), 4 * h});
    ExpectNear(iris->innerPosition(), Vector2{1.5f, -1.7f} - Vector2{0.5f, 1});

    // The opening grows in whole steps to 2 in 0.5 s, then smoothly to 8h by 2.5 s, and goes.
    std::vector<float> steps;
    while (iris->InnerSize() <= 2 && s.Now() < 1) {
        steps.push_back(iris->InnerSize());
        s.w.Frames(1);
    }
    EXPECT_NEAR(s.Now(), 0.5, 0.04);
    EXPECT_EQ(steps.front(), 0);
    for (float size : {1.0f, 2.0f}) EXPECT_NE(std::find(steps.begin(), steps.end(), size), steps.end()) << size;
    for (float size : steps) EXPECT_TRUE(size == 0 || size == 1 || size == 2) << size;
    s.w.Seconds(1);
    EXPECT_GT(iris->InnerSize(), 2);
    EXPECT_LT(iris->InnerSize(), 8 * h);
    Ref<GameObject> alive(transition);
    s.w.Seconds(1.1);
    EXPECT_FALSE(alive);
}

TEST(GameManagerTest, TheIrisIsDarkRoundTheOpeningUntilItPassesTheScreen) {
    LevelScene s;
    HeadlessBackend backend{60};
    s.camera->backgroundColor = Color::Hex(0x6fbf4a);
    s.Place("StartPoint", {0, 0}, Direction::Right);
    s.Begin();
    auto pixelAt = [&](Vector2 world) {
        backend.Draw(s.w.world());
        const std::string path = (s.w.dataDir() / "iris.png").string();
        EXPECT_TRUE(backend.SaveScreenshot(path));
        const Image shot = Image::Load(path);
        const Vector2 screen = s.camera->WorldToScreenPoint(world);
        return shot.GetPixel(static_cast<int>(screen.x), shot.height() - 1 - static_cast<int>(screen.y));
    };
    const Pixel dark{0x14, 0x1a, 0x33, 255}, ground{0x6f, 0xbf, 0x4a, 255};
    const Vector2 nearHead = LevelScene::Pos(s.head) + Vector2{0, 0.35f};
    const Rect view = s.camera->worldRect();
    const Vector2 corner{view.x + 0.05f, view.y + 0.05f};
    s.w.Seconds(0.3);
    EXPECT_EQ(pixelAt(nearHead), ground);
    EXPECT_EQ(pixelAt(corner), dark);
    // Wider than the screen, the opening's cell is far bigger than the screen, and still drawn.
    s.w.Seconds(1.2);
    EXPECT_GT(GameObject::Find("StartTransition")->GetComponent<InOutSprite>()->InnerSize(), 4 * s.camera->orthographicSize);
    EXPECT_EQ(pixelAt(corner), ground);
}

TEST(GameManagerTest, ALevelWithoutStartOrEndPointLogsAndRuns) {
    LevelScene s;
    test::LogCapture log;
    s.Begin();
    EXPECT_TRUE(log.Contains("Cannot Find StartPoint Object"));
    EXPECT_TRUE(log.Contains("Cannot Find EndPoint Object"));
    // The snake stays where its template puts it, facing up, and sets off on the first tap.
    ASSERT_NE(s.head, nullptr);
    const Vector2 before = LevelScene::Pos(s.head);
    s.Tap();
    s.w.Seconds(1);
    EXPECT_NEAR(LevelScene::Pos(s.head).y - before.y, 0.2f, 0.02f);
    s.manager->ReduceLife();
    s.w.Seconds(0.6);
    s.Tap();
    EXPECT_FALSE(s.common->isCantMove);
}

TEST(GameManagerTest, EachDeathIsCountedAndEverySecondShowsAnInterstitial) {
    LevelScene s;
    s.Place("StartPoint", {0, 0}, Direction::Right);
    s.Place("EndPoint", {0.9f, 0}, Direction::Left); // closed: no star in this level
    s.Begin();
    test::LogCapture log;
    s.Tap();
    Animator* head = s.head->GetComponent<Animator>();

    const int interstitials[] = {0, 1, 1, 2};
    for (int death = 1; death <= 4; ++death) {
        SCOPED_TRACE(death);
        ASSERT_TRUE(s.RunUntil([&] { return s.common->isCantMove; }, 4));
        const Vector2 diedAt = LevelScene::Pos(s.head);
        s.manager->ReduceLife(); // a second death while dead is ignored
        s.w.Frames(2);
        EXPECT_EQ(s.common->life, death);
        EXPECT_EQ(s.manager->dieNum, death);
        EXPECT_EQ(CountLines(log, "AdmobController.interstitial"), interstitials[death - 1]);
        EXPECT_TRUE(head->IsInState("Died"));
        ASSERT_TRUE(s.manager->snakeGhost);
        EXPECT_TRUE(s.manager->snakeGhost->activeSelf());
        ExpectNear(LevelScene::Pos(s.manager->snakeGhost.get()), diedAt);
        // The camera shakes for half a second and settles where it was.
        s.w.Seconds(0.6);
        EXPECT_EQ(LevelScene::Pos(s.camera->gameObject()), (Vector2{0, 0}));
        s.Tap();
        EXPECT_FALSE(s.common->isCantMove);
    }
    UserData saved;
    ASSERT_TRUE(Helper::Load(UserData::UserDataFile, saved));
    EXPECT_EQ(saved.Died(), 4);
}

TEST(GameManagerTest, ARestartTapWithinHalfASecondOfTheDeathIsIgnored) {
    LevelScene s;
    s.Place("StartPoint", {0, 0}, Direction::Right);
    s.Place("EndPoint", {0.9f, 0}, Direction::Left);
    s.Begin();
    s.Tap();
    ASSERT_TRUE(s.RunUntil([&] { return s.common->isCantMove; }, 4));
    const double diedAt = s.Now();
    s.w.Seconds(0.3);
    s.Tap();
    EXPECT_TRUE(s.common->isCantMove);
    s.w.Seconds(diedAt + 0.5 - s.Now());
    s.Tap();
    EXPECT_FALSE(s.common->isCantMove);
    EXPECT_TRUE(s.common->isGameStart);
    // The snake is back at the start point and moves on without a further tap.
    ExpectNear(LevelScene::Pos(s.head), {0.3f, 0}, 0.01f);
    s.w.Seconds(0.5);
    EXPECT_GT(LevelScene::Pos(s.head).x, 0.35f);
}

TEST(GameManagerTest, TheRestartRestoresEveryPickup) {
    LevelScene s;
    GameObject* start = s.Place("StartPoint", {0, 0}, Direction::Right);
    GameObject* food = s.Place("Food", {0.9f, 0});
    GameObject* reverseFood = s.Place("ReverseFood", {1.2f, 0});
    GameObject* star = s.Place("Star", {1.5f, 0});
    GameObject* fragment = s.Place("StarFragment", {1.8f, 0});
    GameObject* helmet = s.Place("Helmet", {2.1f, 0});
    GameObject* end = s.Place("EndPoint", {2.7f, 0}, Direction::Top); // entered from the side
    GameObject* symbol = s.Place("ReverseSymbol", {0, 1.5f});
    s.Begin();
    auto* snake = s.head->GetComponent<MySnake>();
    s.Tap();

    ASSERT_TRUE(s.RunUntil([&] { return s.common->isCantMove; }, 15));
    for (GameObject* pickup : {food, reverseFood, star, fragment, helmet}) EXPECT_FALSE(pickup->activeSelf());
    EXPECT_FALSE(s.common->isTurnRight);
    EXPECT_TRUE(s.common->isHaveHelmet);
    EXPECT_EQ(s.common->starfragments, 1);
    EXPECT_EQ(static_cast<int>(snake->childList.size()), 4);
    s.w.Seconds(0.6);
    s.Tap();

    // Every pickup is back as it was, the run state is that of a fresh life, the life count stays.
    for (GameObject* pickup : {food, reverseFood, star, fragment, helmet}) EXPECT_TRUE(pickup->activeSelf());
    EXPECT_FALSE(food->GetComponent<FoodController>()->isEaten);
    EXPECT_FALSE(reverseFood->GetComponent<ReverseFoodController>()->isEaten);
    EXPECT_EQ(food->transform()->localScale(), Vector2::one());
    EXPECT_EQ(LevelScene::Pos(food), (Vector2{0.9f, 0}));
    EXPECT_EQ(reverseFood->transform()->localScale(), Vector2::one());
    EXPECT_EQ(LevelScene::Pos(reverseFood), (Vector2{1.2f, 0}));
    EXPECT_TRUE(s.common->isTurnRight);
    EXPECT_FALSE(s.common->isHaveHelmet);
    EXPECT_EQ(s.common->star, 0);
    EXPECT_EQ(s.common->starfragments, 0);
    EXPECT_EQ(s.common->score, 0);
    EXPECT_EQ(s.common->foodEat, 0);
    EXPECT_FALSE(s.common->isEndPointOpening);
    EXPECT_EQ(s.common->life, 1);
    // The HUD shows empty outlines and no fragments; nothing is still flying to it.
    for (GameObject* slot : s.starSlots) EXPECT_EQ(LevelScene::Image(slot)->sprite, LevelScene::OutlineSprite());
    for (GameObject* slot : s.fragmentSlots) EXPECT_FALSE(LevelScene::Image(slot)->enabled());
    s.w.Frames(1);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("StarEffect").empty());
    // The snake: two segments again, the ghost gone, the start cover open, the end point closed.
    EXPECT_EQ(static_cast<int>(snake->childList.size()), 2);
    EXPECT_FALSE(s.manager->snakeGhost);
    EXPECT_FALSE(start->transform()->Find("StartPointCover")->gameObject()->activeSelf());
    EXPECT_TRUE(end->transform()->Find("EndPointCover")->gameObject()->GetComponent<Animator>()->IsInState("Closed"));
    EXPECT_TRUE(end->GetComponent<EndPointController>()->closeFx->activeSelf());
    EXPECT_FALSE(end->GetComponent<EndPointController>()->openFx->activeSelf());
    EXPECT_FALSE(symbol->GetComponent<SpriteRenderer>()->enabled());
    GameObject* resetEffect = GameObject::Find("ResetEffect");
    ASSERT_NE(resetEffect, nullptr);
    EXPECT_EQ(LevelScene::Pos(resetEffect), (Vector2{0, 0}));

    // And they are there to be eaten again.
    ASSERT_TRUE(s.RunUntil([&] { return s.common->star == 1; }, 10));
    EXPECT_EQ(s.common->score, 500 + 1000 + 10000);
    EXPECT_FALSE(s.common->isTurnRight);
}

TEST(GameManagerTest, NothingOfTheLostLifeCarriesIntoTheNext) {
    // What the life is doing when it is lost; the restart must not hand any of it to the new life.
    struct Case {
        const char* name;
        std::function<void(LevelScene&)> beforeDeath;
    };
    const Case cases[] = {
        {"held in a tussock", [](LevelScene& s) {
             s.Place("Tussock", {0.9f, 0});
             ASSERT_TRUE(s.RunUntil([&] { return s.common->isInTussock; }, 4));
         }},
        {"a turn-tile turn queued", [](LevelScene& s) {
             s.w.Seconds(1);
             s.Tap(); // a tap turn closes the gap, so the tile's turn waits
             s.head->GetComponent<InputController>()->TurnDirection(true);
             ASSERT_TRUE(s.head->GetComponent<InputController>()->isWaitTurnDirection);
         }},
        {"three fragments merging on the HUD", [](LevelScene& s) {
             s.common->star = 1; // as the third fragment leaves it
             s.manager->CompileStarFragment();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelScene s;
        s.Place("StartPoint", {0, 0}, Direction::Right);
        s.Place("EndPoint", {0, -2.4f}, Direction::Left);
        s.Begin();
        s.Tap();
        c.beforeDeath(s);
        s.manager->ReduceLife();
        s.w.Seconds(0.6);
        s.Tap();
        ASSERT_FALSE(s.common->isCantMove);

        // The new life sets off from the start point the way it faces, and stays as it began.
        s.w.Seconds(1.5);
        EXPECT_FALSE(s.common->isInTussock);
        EXPECT_FLOAT_EQ(LevelScene::Angle(s.head), 270);
        ExpectNear(LevelScene::Pos(s.head), {0.6f, 0}, 0.01f);
        for (GameObject* slot : s.starSlots) EXPECT_EQ(LevelScene::Image(slot)->sprite, LevelScene::OutlineSprite());
        EXPECT_EQ(s.common->star, 0);
        EXPECT_FALSE(s.common->isEndPointOpening);
    }
}

TEST(GameManagerTest, TheCompletionAddsTwoThousandForEachLifeLost) {
    LevelScene s;
    s.Place("StartPoint", {0, 0}, Direction::Right);
    for (float x : {0.9f, 1.2f, 1.5f}) s.Place("StarFragment", {x, 0});
    s.Place("Food", {1.8f, 0});
    for (float x : {2.1f, 2.4f, 2.7f}) s.Place("ReverseFood", {x, 0});
    s.Place("EndPoint", {3.3f, 0}, Direction::Left);
    s.Begin();
    s.Tap();
    for (int death = 0; death < 2; ++death) {
        DieAtTheStartPoint(s);
        s.w.Seconds(0.6);
        s.Tap();
    }
    ASSERT_TRUE(s.RunUntil([&] { return s.common->isMapCompleted; }, 20));
    // 3 500 in the third life (a star made of fragments scores nothing) + 2 x 2 000.
    EXPECT_EQ(s.common->life, 2);
    EXPECT_EQ(s.common->star, 1);
    EXPECT_EQ(s.common->score, 7500);
    UserData saved;
    ASSERT_TRUE(Helper::Load(UserData::UserDataFile, saved));
    ASSERT_EQ(saved.MapsData().size(), 1u);
    EXPECT_EQ(saved.MapsData()[0].GetInt(Settings::MapScoreKey), 7500);
    EXPECT_EQ(saved.MapsData()[0].GetInt(Settings::MapStarKey), 1);
}

TEST(GameManagerTest, SlowMonsterTogglesTheSnakeClockAtASteadyRate) {
    LevelScene s;
    s.Begin();
    GlobalClock* snake = Timekeeper::instance()->Clock("Snake");
    test::LogCapture log;
    s.manager->SlowMonster();
    EXPECT_TRUE(log.Contains("ABC"));
    s.w.Seconds(0.25);
    EXPECT_NEAR(snake->localTimeScale(), 1.5f, 0.02f);
    s.w.Seconds(0.3);
    EXPECT_FLOAT_EQ(snake->localTimeScale(), 2);
    s.manager->SlowMonster();
    s.w.Seconds(0.55);
    EXPECT_FLOAT_EQ(snake->localTimeScale(), 1);
}

} // namespace
} // namespace qt
