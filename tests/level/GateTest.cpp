// Rotating gates and their switches on the headless engine: the snake runs right from a start
// point at the origin over switches that turn a gate lying off its path.

#include "core/Settings.h"
#include "engine/render/Camera.h"
#include "level/GateCornerController.h"
#include "level/GateCornerRemoteController.h"
#include "play/CameraController.h"
#include "snake/MySnake.h"
#include "tests/level/ObstacleScene.h"

#include <gtest/gtest.h>

namespace qt {
namespace {

using test::ObstacleScene;
using Direction = test::LevelScene::Direction;

/// A switch of the gate named "G".
GameObject* PlaceSwitch(ObstacleScene& s, Vector2 at) {
    return s.PlaceWith("GateCornerRemote", at, {{"gateCorner", "G"}});
}

/// Runs until a swing starts and then until it ends; returns the seconds play was paused.
double RunSwing(ObstacleScene& s, double within) {
    EXPECT_TRUE(s.RunUntil([&] { return s.common->isGateTurning; }, within)) << "no swing began";
    const double began = s.Now();
    const Vector2 held = ObstacleScene::Pos(s.head);
    EXPECT_TRUE(s.common->isGamePause);
    EXPECT_EQ(ObstacleScene::RootScale(), 0);
    EXPECT_TRUE(s.RunUntil([&] { return !s.common->isGateTurning; }, 4)) << "the swing did not end";
    EXPECT_EQ(ObstacleScene::Pos(s.head), held) << "the snake stood still";
    EXPECT_FALSE(s.common->isGamePause);
    EXPECT_EQ(ObstacleScene::RootScale(), 1);
    return s.Now() - began;
}

TEST(GateTest, TurnsOnItsFirstUseAndBackOnTheSecond) {
    struct Case {
        int amount, direction;
        float first;
    };
    for (const Case& c : {Case{90, 1, 90}, Case{90, -1, 270}, Case{180, 1, 180}}) {
        SCOPED_TRACE(std::to_string(c.amount) + (c.direction == 1 ? " Left" : " Right"));
        ObstacleScene s;
        s.Place("StartPoint", {0, 0}, Direction::Right);
        GameObject* gate = s.PlaceWith("GateCorner", {1.5f, 2.5f}, {{"rotateAmount", c.amount},
                                                                   {"rotateDirection", c.direction}}, 0, "G");
        PlaceSwitch(s, {0.9f, 0});
        PlaceSwitch(s, {2.1f, 0});
        s.Begin();
        s.Tap();
        RunSwing(s, 4);
        EXPECT_NEAR(ObstacleScene::Angle(gate), c.first, 1e-3f);
        RunSwing(s, 8);
        EXPECT_NEAR(Mathf::DeltaAngle(ObstacleScene::Angle(gate), 0), 0, 1e-3f) << "back where it started";
    }
}

TEST(GateTest, ItsArmBlocksTheLaneUntilItsSwitchTurnsItAway) {
    for (bool withSwitch : {false, true}) {
        SCOPED_TRACE(withSwitch ? "with the switch" : "without");
        ObstacleScene s;
        s.Place("StartPoint", {0, 0}, Direction::Right);
        // The pivot one lane below; its upward arm crosses the snake's lane, a right turn lays it down.
        s.PlaceWith("GateCorner", {1.5f, -0.3f}, {{"rotateDirection", -1}}, 0, "G");
        if (withSwitch) PlaceSwitch(s, {0.9f, 0});
        s.Begin();
        s.Tap();
        ASSERT_TRUE(s.RunUntil([&] { return s.common->isCantMove || ObstacleScene::Pos(s.head).x > 1.8f; }, 9));
        const bool died = s.common->isCantMove;
        EXPECT_EQ(died, !withSwitch);
        if (died) {
            EXPECT_NEAR(ObstacleScene::Pos(s.head).x, 1.5f - 0.08f - 0.1f, 0.01f) << "stopped at the arm";
            EXPECT_EQ(s.ActiveEffects(Settings::SnakeHitWallPool), 1);
        } else {
            EXPECT_NEAR(ObstacleScene::Pos(s.head).y, 0, 1e-4f) << "went past the gate in its lane";
        }
    }
}

TEST(GateTest, ASwitchTouchedTwiceBeforeTheTailLeavesItTurnsTheGateOnce) {
    ObstacleScene s;
    test::LogCapture log;
    s.Place("StartPoint", {0, 0}, Direction::Right);
    s.Place("Food", {0.6f, 0});
    s.Place("Food", {0.9f, 0});
    GameObject* gate = s.PlaceWith("GateCorner", {3, 2.5f}, {}, 0, "G");
    // Between the snake's lane and the lane below, so the head touches it going right and back left.
    auto* remote = PlaceSwitch(s, {1.5f, -0.15f})->GetComponent<GateCornerRemoteController>();
    s.Begin();
    s.Tap();
    RunSwing(s, 6);
    ASSERT_NEAR(ObstacleScene::Angle(gate), 90, 1e-3f);

    // A U-turn to the right, 0.3 down, brings the head back over the switch while the body,
    // four segments long, still covers it.
    ASSERT_TRUE(s.RunUntil([&] { return ObstacleScene::Pos(s.head).x >= 1.9f; }, 3));
    s.Tap();
    ASSERT_TRUE(s.RunUntil([&] { return ObstacleScene::Pos(s.head).y <= -0.3f; }, 3));
    s.Tap();
    const int touches = static_cast<int>(std::count(log.lines().begin(), log.lines().end(), "Vao roi"));
    ASSERT_TRUE(s.RunUntil([&] {
        return std::count(log.lines().begin(), log.lines().end(), "Vao roi") > touches;
    }, 4)) << "the head did not come back over the switch";
    EXPECT_TRUE(remote->isTurnGateCorner) << "the tail is still on it";
    s.w.Frames(2);
    EXPECT_FALSE(s.common->isGateTurning);
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "Effect ne"), 1);

    // Once the tail has left it, the switch is armed again; the gate turned once.
    ASSERT_TRUE(s.RunUntil([&] { return !remote->isTurnGateCorner; }, 4));
    EXPECT_NEAR(ObstacleScene::Angle(gate), 90, 1e-3f);
    EXPECT_FALSE(s.common->isCantMove);
}

TEST(GateTest, TheRestartPutsTheGateBackAndArmsItsSwitch) {
    ObstacleScene s;
    s.Place("StartPoint", {0, 0}, Direction::Right);
    GameObject* gate = s.PlaceWith("GateCorner", {3, 2.5f}, {}, 0, "G");
    auto* remote = PlaceSwitch(s, {0.9f, 0})->GetComponent<GateCornerRemoteController>();
    s.PlaceWith("Wall", {1.8f, 0});
    s.Begin();
    s.Tap();
    RunSwing(s, 4);
    ASSERT_TRUE(s.RunUntil([&] { return s.common->isCantMove; }, 6));
    EXPECT_TRUE(remote->isTurnGateCorner) << "the tail died on the switch";
    EXPECT_NEAR(ObstacleScene::Angle(gate), 90, 1e-3f);

    s.w.Seconds(0.6);
    s.Tap();
    EXPECT_NEAR(ObstacleScene::Angle(gate), 0, 1e-3f);
    EXPECT_FALSE(remote->isTurnGateCorner);
    // The new life's first pass over the switch turns the gate the first way again.
    s.Tap();
    RunSwing(s, 4);
    EXPECT_NEAR(ObstacleScene::Angle(gate), 90, 1e-3f);
}

TEST(GateTest, ThePauseLastsTheSwingOnOneScreenAndThePansOnTwo) {
    struct Case {
        int numMap;
        float gateX;
        double pause;
        float cameraAtGate;
    };
    for (const Case& c : {Case{1, 3, 0.5, 0}, Case{2, 5, 2.5, 5}, Case{2, 10, 2.5, 8}}) {
        SCOPED_TRACE("numMap " + std::to_string(c.numMap) + ", gate at x " + std::to_string(c.gateX));
        ObstacleScene s;
        test::LogCapture log;
        s.camera->gameObject()->AddComponent<CameraController>()->numMap = c.numMap;
        s.Place("StartPoint", {0, 0}, Direction::Right);
        s.PlaceWith("GateCorner", {c.gateX, 2.5f}, {}, 0, "G");
        PlaceSwitch(s, {0.9f, 0});
        s.Begin();
        s.Tap();

        float furthest = 0;
        bool smokeAtGate = false;
        ASSERT_TRUE(s.RunUntil([&] { return s.common->isGateTurning; }, 4));
        const double began = s.Now();
        const Vector2 held = ObstacleScene::Pos(s.head);
        ASSERT_TRUE(s.RunUntil([&] {
            furthest = std::max(furthest, ObstacleScene::Pos(s.camera->gameObject()).x);
            if (GameObject* smoke = s.ActiveEffect(Settings::SmokeGateEffectPool))
                smokeAtGate = smokeAtGate || ObstacleScene::Pos(smoke) == Vector2{c.gateX, 2.5f};
            EXPECT_EQ(ObstacleScene::Pos(s.head), held);
            return !s.common->isGateTurning;
        }, 4));
        EXPECT_NEAR(s.Now() - began, c.pause, 2.5 * test::TestWorld::kFrame);
        EXPECT_NEAR(furthest, c.cameraAtGate, 1e-3f);
        EXPECT_NEAR(ObstacleScene::Pos(s.camera->gameObject()).x, 0, 1e-3f) << "back where it was";
        EXPECT_TRUE(smokeAtGate);
        EXPECT_EQ(log.Contains("Show Gate Effect"), c.numMap > 1);
    }
}

} // namespace
} // namespace qt
