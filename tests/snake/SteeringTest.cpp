// Tap steering on the headless engine: the first tap starts, each later tap turns a quarter turn
// in the current sense, early taps are queued (one at most), and the states in which a tap turns
// nothing.

#include "tests/snake/SnakeScene.h"

#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "snake/InputController.h"

#include <gtest/gtest.h>

namespace qt {
namespace {

using test::SnakeScene;
// A turn is only noticed after a whole frame has run, so the timing checks below allow one such
// step of lateness.
constexpr double kFrame = test::TestWorld::kFrame;

// The tap effect tells the two kinds of tap apart: the starting tap leaves none in use, the
// turning tap leaves one. The last wait is 3.1 s so that it outlasts the effect's 3 s.
TEST(SteeringTest, TheFirstTapStartsTheSnakeWithoutTurningAndTheNextTurns) {
    SnakeScene s;
    s.w.Seconds(0.5);
    const Vector2 start = s.Pos(s.head);
    s.Tap();
    EXPECT_TRUE(s.common->isGameStart);
    EXPECT_EQ(s.ActiveCount("tapEffect"), 0) << "a tap that only starts shows no tap effect";
    EXPECT_FLOAT_EQ(s.Angle(s.head), 0);
    s.w.Seconds(0.5);
    EXPECT_GT(s.Pos(s.head).y, start.y + 0.09f) << "moving up";
    s.Tap();
    EXPECT_FLOAT_EQ(s.Angle(s.head), 270);
    EXPECT_EQ(s.ActiveCount("tapEffect"), 1);
    s.w.Seconds(3.1);
    EXPECT_EQ(s.ActiveCount("tapEffect"), 0) << "back in the pool after 3 s";
}

TEST(SteeringTest, ATapTurnsAQuarterTurnInTheCurrentSense) {
    struct Case {
        bool isTurnRight;
        float headings[3];
    };
    // A right turn takes 90 off the heading and a left turn adds 90, both kept within 0 to 360:
    // from 0, right gives 270, 180, 90 and left gives 90, 180, 270. The half second before each
    // tap is longer than the 0.4 s gap between turns, so the turn shows in the tap's own frame.
    for (const Case& c : {Case{true, {270, 180, 90}}, Case{false, {90, 180, 270}}}) {
        SnakeScene s;
        s.common->isTurnRight = c.isTurnRight;
        s.StartMoving();
        for (float heading : c.headings) {
            s.w.Seconds(0.5);
            s.Tap();
            EXPECT_FLOAT_EQ(s.Angle(s.head), heading) << (c.isTurnRight ? "right" : "left");
        }
    }
}

TEST(SteeringTest, EarlyTapsAreQueuedOneAtATime) {
    struct Case {
        const char* what;
        std::vector<double> taps;          // seconds after the first turning tap
        std::vector<double> expectedTurns; // seconds after the first turning tap
    };
    // A tap inside the 0.4 s gap is held until the gap ends. In the third case the tap at 0 turns
    // at once, the one at 0.05 is held, and the four after it are dropped, which leaves turns at 0
    // and 0.4. In the last case the tap at 0.9 comes 0.5 s after the second turn and is made at
    // once.
    const Case cases[] = {
        {"two taps 0.1 s apart", {0, 0.1}, {0, 0.4}},
        {"two taps 0.4 s apart", {0, 0.4}, {0, 0.4}},
        {"five early taps", {0, 0.05, 0.1, 0.15, 0.2, 0.25}, {0, 0.4}},
        {"a tap after the gap", {0, 0.1, 0.9}, {0, 0.4, 0.9}},
    };
    for (const Case& c : cases) {
        SnakeScene s;
        s.StartMoving();
        s.w.Seconds(0.5);
        const double origin = s.Now() + kFrame; // the first tap is seen in the next frame
        std::size_t next = 0;
        const auto turns = s.WatchTurns({s.head}, 2.5, [&](double now) {
            // Runs before the frame, so it compares the time that frame will reach: the tap for 0
            // is pressed when now is origin minus one frame. At most one tap is pressed per frame.
            if (next < c.taps.size() && now + kFrame >= origin + c.taps[next] - 1e-6) {
                s.Touch();
                ++next;
            }
        });
        // An ASSERT, because the loop below indexes expectedTurns by the number of turns seen.
        ASSERT_EQ(turns[0].size(), c.expectedTurns.size()) << c.what;
        for (std::size_t i = 0; i < turns[0].size(); ++i) {
            // A turn may come up to one frame late but never early; the 1e-6 only absorbs
            // rounding.
            EXPECT_GE(turns[0][i].time - origin, c.expectedTurns[i] - 1e-6) << c.what << ", turn " << i;
            EXPECT_LE(turns[0][i].time - origin, c.expectedTurns[i] + kFrame + 1e-6) << c.what << ", turn " << i;
        }
    }
}

TEST(SteeringTest, TapsThatOnlyChangeTheStateTurnNothing) {
    struct Case {
        const char* what;
        std::function<void(Common&)> before;
        std::function<void(Common&)> expectAfter;
    };
    const Case cases[] = {
        {"level completed", [](Common& c) { c.isMapCompleted = true; }, [](Common&) {}},
        {"gate turning", [](Common& c) { c.isGateTurning = true; }, [](Common&) {}},
        {"in a tussock", [](Common& c) { c.isInTussock = true; },
         [](Common& c) { EXPECT_FALSE(c.isInTussock) << "the tap releases the snake"; }},
        {"paused", [](Common& c) { c.isGamePause = true; }, [](Common&) {}},
    };
    for (const Case& c : cases) {
        SnakeScene s;
        s.StartMoving();
        s.w.Seconds(0.5);
        // Set after the snake is moving and with no frame before the tap, so an unchanged heading
        // comes from this state and not from the tap having been used to start.
        c.before(*s.common);
        s.Tap();
        EXPECT_FLOAT_EQ(s.Angle(s.head), 0) << c.what;
        c.expectAfter(*s.common);
        s.w.Seconds(0.5);
        EXPECT_FALSE(s.head->GetComponent<InputController>()->isWaitToTurn) << c.what << ": nothing queued";
    }
}

TEST(SteeringTest, ATapOnAHudButtonNeitherStartsNorTurns) {
    SnakeScene s;
    Canvas* hud = Canvas::Create("HUD");
    RectTransform* button = RectTransform::Create("PauseButton", hud->transform());
    button->SetSizeDelta({200, 200});
    button->gameObject()->AddComponent<UIImage>(); // catches the pointer, over the tap point
    s.w.Frames(1);
    s.Tap();
    EXPECT_FALSE(s.common->isGameStart);
    // With the button hidden, a tap at the same point reaches the snake, which shows that the
    // button alone held back the first one.
    button->gameObject()->SetActive(false);
    s.w.Seconds(0.1);
    s.Tap();
    EXPECT_TRUE(s.common->isGameStart) << "the same tap beside the button starts the snake";
    s.w.Seconds(0.5);
    button->gameObject()->SetActive(true);
    s.w.Frames(1);
    s.Tap();
    // The snake is already going here, so a tap that got past the button would have turned it to
    // 270.
    EXPECT_FLOAT_EQ(s.Angle(s.head), 0);
}

TEST(SteeringTest, ATileTurnWaitsForTheGateAndHoldsOffTaps) {
    SnakeScene s;
    auto* input = s.head->GetComponent<InputController>();
    s.StartMoving();
    s.w.Seconds(0.5);
    s.Tap(); // right: 270
    const double turnedAt = s.Now();
    input->TurnDirection(false);
    EXPECT_FLOAT_EQ(s.Angle(s.head), 270) << "queued, the gap has not passed";
    s.w.Seconds(0.1);
    // The first tap's effect is still in use, being far younger than 3 s, so the check compares
    // with this count and not with zero.
    const int effects = s.ActiveCount("tapEffect");
    s.Tap();
    EXPECT_FALSE(input->isWaitToTurn) << "a tap is not queued behind a tile turn";
    EXPECT_EQ(s.ActiveCount("tapEffect"), effects) << "and shows no tap effect";
    const auto turns = s.WatchTurns({s.head}, 1);
    ASSERT_EQ(turns[0].size(), 1u);
    // Left from 270 is 360, which reads as 0; the tap's sense, right, would have given 180.
    EXPECT_FLOAT_EQ(turns[0][0].angle, 0) << "the tile's own sense: left";
    // The gap runs from the turn at turnedAt, not from the ignored tap about 0.1 s later.
    EXPECT_NEAR(turns[0][0].time - turnedAt, 0.4, kFrame + 1e-6);
}

TEST(SteeringTest, ATapSoonAfterAnActionIsMadeWhenTheActionGapHasPassed) {
    SnakeScene s;
    auto* input = s.head->GetComponent<InputController>();
    s.StartMoving();
    s.w.Seconds(1);
    // Read with no frame between this and actionAt, so both mark the same moment.
    input->lastDoActionTime = Time::time(); // the head entered a teleport
    const double actionAt = s.Now();
    s.w.Seconds(0.2);
    s.Tap();
    EXPECT_FLOAT_EQ(s.Angle(s.head), 0);
    const auto turns = s.WatchTurns({s.head}, 1);
    ASSERT_EQ(turns[0].size(), 1u);
    // The tap comes about 0.2 s after the action and its turn 0.4 s after the action, so the wait
    // is not counted from the tap.
    EXPECT_NEAR(turns[0][0].time - actionAt, 0.4, kFrame + 1e-6);
}

TEST(SteeringTest, QueuedTurnsWaitWhileTheSnakeIsDead) {
    SnakeScene s;
    auto* input = s.head->GetComponent<InputController>();
    s.StartMoving();
    s.w.Seconds(0.5);
    s.Tap();
    s.w.Seconds(0.1); // the finger is lifted in between
    s.Tap();
    ASSERT_TRUE(input->isWaitToTurn);
    // The queued turn is still waiting here, as only about 0.1 s of its 0.4 s gap has passed.
    s.common->isCantMove = true;
    // Long enough for the gap to end, so a turn that ignored the state would show as 180.
    s.w.Seconds(1);
    EXPECT_FLOAT_EQ(s.Angle(s.head), 270);
    EXPECT_TRUE(input->isWaitToTurn);
}

} // namespace
} // namespace qt
