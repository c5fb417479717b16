// The snake's body on the headless engine: speed, the hand-back of turns, growth and taper,
// reset, death, and the swelling wave.

#include "tests/snake/SnakeScene.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "snake/InputController.h"

#include <gtest/gtest.h>

namespace qt {
namespace {

using test::SnakeScene;
// Serves as the tolerance for times, as an event is seen at the end of the frame in which it falls
// due.
constexpr double kFrame = test::TestWorld::kFrame;
/// What a segment travels in one physics step at scale 1: a turn handed back is seen at the end of
/// its frame, after the FixPosition snap, so up to a step (times the scale) away from the turn point.
constexpr float kStep = 0.2f * 0.02f;

/// Each segment lies 0.3 behind the one ahead of it, as its own heading says.
void ExpectLinedUp(const std::vector<GameObject*>& chain) {
    // Starts at 1 because the head has nothing ahead of it. A chain of one passes without a check.
    for (std::size_t i = 1; i < chain.size(); ++i) {
        // For example, a segment heading 270 behind one at (1, 1) belongs at (0.7, 1).
        const Vector2 expected =
            SnakeScene::Pos(chain[i - 1]) + SnakeSegment::OffsetBehind(SnakeScene::Angle(chain[i]));
        EXPECT_LT(Vector2::Distance(SnakeScene::Pos(chain[i]), expected), 2e-3f) << chain[i]->name << " #" << i;
        EXPECT_FLOAT_EQ(SnakeScene::Angle(chain[i]), SnakeScene::Angle(chain[i - 1])) << chain[i]->name << " #" << i;
    }
}

TEST(SnakeMotionTest, EverySegmentMovesAtSpeedTimesFixedStepTimesScaleSquared) {
    struct Case {
        float snakeClock;
        float unitsPerSecond;
    };
    // The base speed is 0.2 units a second, and the scale counts twice: 0.2 x 2 x 2 = 0.8 and 0.2
    // x 0.5 x 0.5 = 0.05.
    for (const Case c : {Case{1, 0.2f}, {2, 0.8f}, {0.5f, 0.05f}}) {
        SnakeScene s;
        s.SnakeClock().SetLocalTimeScale(c.snakeClock);
        s.StartMoving();
        const Vector2 head = s.Pos(s.head), mid = s.Pos(s.mid), last = s.Pos(s.last);
        s.w.Seconds(1);
        for (auto [object, from] : {std::pair{s.head, head}, {s.mid, mid}, {s.last, last}}) {
            EXPECT_NEAR(s.Pos(object).y - from.y, c.unitsPerSecond, 1e-4f) << object->name << " at " << c.snakeClock;
            // The snake heads straight up, so x may not drift at all.
            EXPECT_FLOAT_EQ(s.Pos(object).x, from.x);
        }
    }
}

TEST(SnakeMotionTest, NothingMovesBeforeTheStartOrWhilePausedInATussockOrDead) {
    struct Case {
        const char* what;
        std::function<void(Common&)> set;
    };
    const Case cases[] = {
        {"not started", [](Common& c) { c.isGameStart = false; }},
        {"paused", [](Common& c) { c.isGamePause = true; }},
        {"in a tussock", [](Common& c) { c.isInTussock = true; }},
        {"dead", [](Common& c) { c.isCantMove = true; }},
    };
    // A new scene for each case keeps the flags from adding up, so each one must stop the snake
    // alone.
    for (const Case& c : cases) {
        SnakeScene s;
        s.StartMoving();
        // Sets the snake going first, so the case tests a stop and not a snake that never started.
        s.w.Seconds(0.2);
        c.set(*s.common);
        s.w.Frames(2); // the step in flight when the flag was set
        const Vector2 head = s.Pos(s.head), last = s.Pos(s.last);
        s.w.Seconds(1);
        // Exact equality is meant: even one physics step would show.
        EXPECT_EQ(s.Pos(s.head), head) << c.what;
        EXPECT_EQ(s.Pos(s.last), last) << c.what;
    }
}

TEST(SnakeMotionTest, ATurnIsHandedBackAtTheTurnPointAfterTheTimeToReachIt) {
    struct Case {
        float snakeClock;
        double realDelay; // 1.5 timeline seconds at scale 1; 0.75 timeline seconds at scale 2
    };
    // A segment needs the time to cover the 0.3 to the turn point: 0.3 / 0.2 = 1.5 seconds at
    // scale 1. At scale 2 the speed is 0.8, so 0.3 / 0.8 = 0.375 real seconds.
    for (const Case c : {Case{1, 1.5}, {2, 0.375}}) {
        SnakeScene s;
        s.SnakeClock().SetLocalTimeScale(c.snakeClock);
        s.StartMoving();
        s.w.Seconds(0.5);
        s.Tap();
        const double turnedAt = s.Now();
        const Vector2 point = s.Pos(s.head);
        ASSERT_FLOAT_EQ(s.Angle(s.head), 270) << "a right turn is -90 degrees";

        // Long enough for two hand-backs and a little more: 3.1 seconds at scale 1, 0.85 at scale
        // 2.
        const auto turns = s.WatchTurns({s.mid, s.last}, 2 * c.realDelay + 0.1);
        for (int i = 0; i < 2; ++i) {
            const auto& segment = turns[i];
            ASSERT_EQ(segment.size(), 1u) << "segment " << i << " at scale " << c.snakeClock;
            // The turn travels one segment at a time. At scale 1 the middle one is due 1.5 seconds
            // after the head and the last one 3.
            const double expected = turnedAt + (i + 1) * c.realDelay;
            // Never early, and at most one frame late.
            EXPECT_GE(segment[0].time, expected - 1e-6) << "segment " << i << " at scale " << c.snakeClock;
            EXPECT_LE(segment[0].time, expected + kFrame + 1e-6) << "segment " << i << " at scale " << c.snakeClock;
            EXPECT_FLOAT_EQ(segment[0].angle, 270);
            // Allows 0.0041 at scale 1 and 0.0081 at scale 2.
            EXPECT_LE(Vector2::Distance(segment[0].position, point), kStep * c.snakeClock + 1e-4f)
                << "segment " << i << " turns where the head did";
        }
        ExpectLinedUp({s.head, s.mid, s.last});
    }
}

TEST(SnakeMotionTest, TurnsCloserThanOneHandBackAreBothMadeAtTheSecondPoint) {
    struct Case {
        double gap;
        bool ownPoints; // each segment turns where the head did; else both at the second point
    };
    // A hand-back takes 1.5 seconds. With a gap of 1 the head turns again before the first turn
    // has reached the middle segment; with a gap of 2 the first is already handed on.
    for (const Case c : {Case{1.0, false}, {2.0, true}}) {
        SnakeScene s;
        s.StartMoving();
        s.w.Seconds(0.5);
        s.Tap();
        const Vector2 first = s.Pos(s.head);
        const double secondAt = s.Now() + c.gap;
        // Where "MidSegment" stood each time it turned: the turn point it hands on to "LastSegment".
        std::vector<Vector2> midTurnPoints;
        // The last segment makes its second turn 3 seconds after the head's, so 5 seconds beyond
        // the gap cover both turns of both segments.
        const auto turns = s.WatchTurns({s.head, s.mid, s.last}, c.gap + 5, [&](double now) {
            // The window is about half a frame wide, so the second touch falls in one frame and is
            // not repeated in the next.
            if (now >= secondAt - 1e-6 && now < secondAt + kFrame / 2) s.Touch();
            const Vector2 point = s.Segment(s.last)->nextPos;
            // While the middle segment's angle is 0 it has not turned and the point means nothing
            // yet. Equal points in a row are kept once, so two hand-backs at one place leave a
            // single entry.
            if (s.Angle(s.mid) != 0 && (midTurnPoints.empty() || midTurnPoints.back() != point))
                midTurnPoints.push_back(point);
        });
        // The first tap came before the watch began, so the head shows only its second turn, and
        // that record gives the second turn point.
        ASSERT_EQ(turns[0].size(), 1u);
        const Vector2 second = turns[0][0].position;
        ASSERT_EQ(turns[1].size(), 2u) << "gap " << c.gap;
        ASSERT_EQ(turns[2].size(), 2u) << "gap " << c.gap;
        // Two right turns from 0 go through 270 to 180.
        EXPECT_FLOAT_EQ(turns[1][1].angle, 180);
        EXPECT_FLOAT_EQ(turns[2][1].angle, 180);
        if (c.ownPoints) {
            ASSERT_EQ(midTurnPoints.size(), 2u);
            EXPECT_EQ(midTurnPoints[0], first);
            EXPECT_EQ(midTurnPoints[1], second);
            for (int segment : {1, 2}) {
                EXPECT_LE(Vector2::Distance(turns[segment][0].position, first), kStep + 1e-4f) << segment;
                EXPECT_LE(Vector2::Distance(turns[segment][1].position, second), kStep + 1e-4f) << segment;
            }
        } else {
            ASSERT_EQ(midTurnPoints.size(), 1u) << "both hand-backs place it at the second point";
            EXPECT_EQ(midTurnPoints[0], second);
            // In the 1 second gap the head covers 0.2, so a segment placed at the second point
            // stands about 0.2 from the first.
            EXPECT_GT(Vector2::Distance(turns[1][0].position, first), 0.1f) << "out of line between the hand-backs";
        }
        ExpectLinedUp({s.head, s.mid, s.last});
    }
}

TEST(SnakeMotionTest, TheHeadNeverTouchesTheSegmentBehindItThroughACorner) {
    SnakeScene s;
    auto* headCollider = s.head->GetComponent<Collider2D>();
    auto* midCollider = s.mid->GetComponent<Collider2D>();
    s.StartMoving();
    s.w.Seconds(0.5);
    s.Tap();
    // Checked frame by frame, as a contact that lasts a single frame in the corner would already
    // count as a touch.
    for (int frame = 0; frame < 120; ++frame) {
        s.w.Frames(1);
        ASSERT_FALSE(Physics2D::IsTouching(headCollider, midCollider)) << "frame " << frame;
        // Also asks by point, so the head's collider may not cover the middle segment's centre
        // either.
        ASSERT_FALSE(Physics2D::OverlapPoint(s.Pos(s.mid)) == headCollider) << "frame " << frame;
    }
}

TEST(SnakeMotionTest, ADeathDropsTheTurnsInFlightAndKeepsTheRotations) {
    SnakeScene s;
    s.StartMoving();
    s.w.Seconds(0.5);
    s.Tap();
    // Shorter than the 1.5 seconds of a hand-back, so the middle segment has not turned when the
    // death comes.
    s.w.Seconds(0.5);
    s.common->isCantMove = true;
    // The turns would have been due 1 and 2.5 seconds from here, both inside the 3 seconds
    // watched.
    const auto turns = s.WatchTurns({s.mid, s.last}, 3);
    EXPECT_TRUE(turns[0].empty());
    EXPECT_TRUE(turns[1].empty());
    EXPECT_FLOAT_EQ(s.Angle(s.head), 270);
    EXPECT_FLOAT_EQ(s.Angle(s.mid), 0);
}

TEST(SnakeMotionTest, OffsetBehindFollowsTheRoundedHeading) {
    struct Case {
        float angle;
        Vector2 offset;
    };
    // The angle is rounded before it is compared with the four headings. 90.4 becomes 90, but
    // 359.6 becomes 360, which is not folded to 0 and gives no offset, like 45. 0.5 counts as 0, a
    // half rounded to even.
    const Case cases[] = {{0, {0, -0.3f}},    {180, {0, 0.3f}},   {90, {0.3f, 0}},  {270, {-0.3f, 0}},
                          {90.4f, {0.3f, 0}}, {359.6f, {0, 0}},   {45, {0, 0}},     {0.5f, {0, -0.3f}}};
    for (const Case& c : cases) EXPECT_EQ(SnakeSegment::OffsetBehind(c.angle), c.offset) << c.angle;
}

/// The chain from the head back, following prevSegment.
std::vector<GameObject*> Chain(SnakeScene& s) {
    std::vector<GameObject*> chain;
    // prevSegment leads away from the head and nextSegment towards it. The walk ends at the tail,
    // whose prevSegment is null.
    for (SnakeSegment* segment = s.Segment(s.head); segment; segment = segment->prevSegment.get())
        chain.push_back(segment->gameObject());
    return chain;
}

TEST(SnakeMotionTest, ThreeFoodsMakeFiveSegmentsEachBehindTheTailTaperingTo070) {
    SnakeScene s;
    s.StartMoving();
    s.w.Seconds(0.5);
    s.Tap(); // heading right, so growth must follow the tail's heading
    // Both built-in segments have turned by then, the last one after 3 seconds, so the tail
    // already heads right.
    s.w.Seconds(3.2);
    for (int i = 0; i < 3; ++i) s.snake->AddChild();

    ASSERT_EQ(s.snake->childList.size(), 5u);
    const std::vector<GameObject*> chain = Chain(s);
    ASSERT_EQ(chain.size(), 6u);
    EXPECT_EQ(chain[1], s.mid);
    EXPECT_EQ(chain[2], s.last);
    // The scale falls evenly to 0.70 at the tail: 0.3 / 5 = 0.06 less for each of the five
    // segments.
    const float taper[] = {0.94f, 0.88f, 0.82f, 0.76f, 0.70f};
    for (std::size_t i = 1; i < chain.size(); ++i) {
        // childList leaves the head out, so its indexes run one behind those of the chain.
        EXPECT_EQ(chain[i], s.snake->childList[i - 1].get());
        EXPECT_EQ(s.Segment(chain[i])->nextSegment.get(), s.Segment(chain[i - 1]));
        EXPECT_EQ(s.Segment(chain[i])->isTail, i == chain.size() - 1) << "exactly one tail, the last";
        EXPECT_EQ(chain[i]->transform()->parent(), s.holder->transform());
        EXPECT_NEAR(s.SpriteScale(chain[i]), taper[i - 1], 1e-5f) << "segment " << i;
    }
    EXPECT_EQ(s.snake->lastChild.get(), chain.back());
    ExpectLinedUp(chain);

    s.w.Seconds(1);
    ExpectLinedUp(chain); // the new segments move along at once
}

TEST(SnakeMotionTest, ATurnInFlightReachesASegmentAddedAfterIt) {
    SnakeScene s;
    s.StartMoving();
    s.w.Seconds(0.5);
    s.Tap();
    const Vector2 point = s.Pos(s.head);
    // Added right after the tap, while the turn has yet to reach even the middle segment.
    s.snake->AddChild();
    GameObject* added = s.snake->lastChild.get();
    // The new segment is third behind the head, so its turn is due after 3 x 1.5 = 4.5 seconds.
    const auto turns = s.WatchTurns({added}, 5);
    ASSERT_EQ(turns[0].size(), 1u);
    EXPECT_LE(Vector2::Distance(turns[0][0].position, point), kStep + 1e-4f);
    ExpectLinedUp(Chain(s));
}

TEST(SnakeMotionTest, AResetLeavesExactlyTheBuiltInSegmentsAndNoTurnInFlight) {
    SnakeScene s;
    s.StartMoving();
    for (int i = 0; i < 3; ++i) s.snake->AddChild();
    // Indexes 0 and 1 are the built-in segments. The added ones are remembered here because the
    // reset takes them off the list.
    std::vector<GameObject*> added = {s.snake->childList[2].get(), s.snake->childList[3].get(),
                                      s.snake->childList[4].get()};
    s.snake->ShowDirection();
    s.w.Seconds(0.5);
    s.Tap();
    // With the indicator shown, a turn in flight and a tap waiting, the reset has one of each to
    // clear.
    s.head->GetComponent<InputController>()->isWaitToTurn = true;

    s.snake->ResetSnake();
    ASSERT_EQ(s.snake->childList.size(), 2u);
    EXPECT_EQ(s.snake->childList[0].get(), s.mid);
    EXPECT_EQ(s.snake->childList[1].get(), s.last);
    EXPECT_EQ(s.snake->lastChild.get(), s.last);
    EXPECT_TRUE(s.Segment(s.last)->isTail);
    EXPECT_FALSE(s.Segment(s.last)->prevSegment);
    EXPECT_FALSE(s.head->GetComponent<InputController>()->isWaitToTurn);
    EXPECT_FALSE(s.snake->snakeDirection->activeSelf());
    // The taper is worked out anew for two segments: 0.3 / 2 = 0.15 less for each.
    EXPECT_NEAR(s.SpriteScale(s.mid), 0.85f, 1e-5f);
    EXPECT_NEAR(s.SpriteScale(s.last), 0.70f, 1e-5f);
    for (GameObject* segment : added) {
        EXPECT_FALSE(segment->activeSelf()) << "back in the pool";
        // A pooled segment may not keep its tail mark or its links, or it would bring them along
        // when growth takes it again.
        EXPECT_FALSE(s.Segment(segment)->isTail);
        EXPECT_FALSE(s.Segment(segment)->prevSegment || s.Segment(segment)->nextSegment);
    }

    // The turn was due 1.5 seconds after the tap, so one that survived the reset would show within
    // these 2.
    const auto turns = s.WatchTurns({s.mid}, 2);
    EXPECT_TRUE(turns[0].empty()) << "a turn of the lost life does not bend the new one";
    const std::size_t objects = s.w.world().AllObjects().size();
    s.snake->AddChild();
    EXPECT_EQ(s.w.world().AllObjects().size(), objects) << "growth takes the pooled segments again";
}

TEST(SnakeMotionTest, TheSwellingRunsFromTheNeckToTheTailOneSegmentEvery03Seconds) {
    SnakeScene s;
    // Rest sizes are read from the scene because the taper gives each segment its own.
    const float midRest = s.SpriteScale(s.mid), lastRest = s.SpriteScale(s.last);
    const float headSprite = s.head->transform()->GetChild(0)->localScale().x;
    // Punching the head starts the wave but must leave the head's own sprite alone.
    s.Segment(s.head)->PunchSegment();
    s.w.Seconds(0.25);
    EXPECT_FLOAT_EQ(s.SpriteScale(s.mid), midRest) << "nothing before 0.3 s";
    // Now at 0.45 seconds: the middle segment started at 0.3, the last one is due at 0.6.
    s.w.Seconds(0.2);
    EXPECT_GT(s.SpriteScale(s.mid), midRest + 0.1f);
    EXPECT_FLOAT_EQ(s.SpriteScale(s.last), lastRest);
    // At 0.75 seconds the wave has reached the last segment.
    s.w.Seconds(0.3);
    EXPECT_GT(s.SpriteScale(s.last), lastRest + 0.1f);
    // Long enough for both to settle; the sizes must return exactly, so repeated waves do not add
    // up.
    s.w.Seconds(1);
    EXPECT_FLOAT_EQ(s.SpriteScale(s.mid), midRest);
    EXPECT_FLOAT_EQ(s.SpriteScale(s.last), lastRest);
    EXPECT_FLOAT_EQ(s.head->transform()->GetChild(0)->localScale().x, headSprite) << "the head does not swell";
}

} // namespace
} // namespace qt
