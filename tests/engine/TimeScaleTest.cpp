// Global clocks and timelines: scale chains, steady changes, timeline waits, scaled velocities.

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/timescale/Timekeeper.h"
#include "engine/timescale/Timeline.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>

namespace qt {
namespace {

// Fixture with two chained clocks: "Snake" names "Root" as its parent, so a timeline on "Snake"
// runs at the product of both scales. The tests change either clock and read the effect from the
// clock, a timeline or a body. The world is declared first, so it exists before the constructor
// body creates the keeper's object.
class TimeScaleTest : public ::testing::Test {
protected:
    TimeScaleTest() {
        keeper = GameObject::Create("Keeper")->AddComponent<Timekeeper>();
        root = &keeper->AddClock("Root");
        snake = &keeper->AddClock("Snake", "Root");
    }
    // Puts a body beside the timeline, so a test can set a velocity through the timeline's wrapper
    // and then read what reached the body itself.
    Timeline* MakeTimeline(const std::string& clock) {
        GameObject* go = GameObject::Create("Segment");
        go->AddComponent<Rigidbody2D>();
        auto* timeline = go->AddComponent<Timeline>();
        timeline->globalClockKey = clock;
        return timeline;
    }
    test::TestWorld w;
    Timekeeper* keeper;
    GlobalClock* root;
    GlobalClock* snake;
};

// Local scales multiply down the chain: 2 x 0.5 = 1 at first, then 2 x 0 = 0. A stopped parent
// therefore stops its child whatever the child's own scale is.
TEST_F(TimeScaleTest, TheClockChainMultiplies) {
    snake->SetLocalTimeScale(2);
    root->SetLocalTimeScale(0.5f);
    EXPECT_FLOAT_EQ(snake->timeScale(), 1.0f);
    root->SetLocalTimeScale(0);
    EXPECT_FLOAT_EQ(snake->timeScale(), 0.0f);
}

struct ClockChangeCase {
    // Shown by SCOPED_TRACE, so a failure in the loop tells which change caused it.
    const char* name;
    /// Changes which clock the timeline (on "Snake", at scale 2 under "Root") follows, after it has asked once.
    std::function<void(Timeline&, Timekeeper*& keeper)> change;
    // The timeline's scale expected right after the change, with no frame run in between.
    float scale;
};

// A timeline and a clock find the clock they follow again when it changes.
TEST(TimeScale, TimelinesFollowTheClockTheyNameNow) { // each case with its own world and keeper
    const ClockChangeCase cases[] = {
        {"key changed", [](Timeline& t, Timekeeper*&) { t.globalClockKey = "Root"; }, 0.5f},
        {"clock added after the timeline asked",
         [](Timeline& t, Timekeeper*& k) {
             // The key names a clock that does not exist yet, and asking now makes the timeline
             // miss it once. The miss must not stick: after AddClock the scale is 3 x 0.5 = 1.5.
             t.globalClockKey = "Monster";
             EXPECT_FLOAT_EQ(t.timeScale(), 1); // no such clock yet
             k->AddClock("Monster", "Root").SetLocalTimeScale(3);
         },
         1.5f},
        {"parent added after its child asked",
         [](Timeline& t, Timekeeper*& k) {
             // "Fast" is added before its parent "Later", so it first runs at 2 x 1 = 2. Once
             // "Later" exists at 5, the same chain must give 2 x 5 = 10.
             k->AddClock("Fast", "Later").SetLocalTimeScale(2);
             t.globalClockKey = "Fast";
             EXPECT_FLOAT_EQ(t.timeScale(), 2); // a missing parent counts as 1
             k->AddClock("Later").SetLocalTimeScale(5);
         },
         10},
        {"keeper replaced",
         [](Timeline&, Timekeeper*& k) {
             // The pointer comes in by reference so that it can be moved to the new keeper; the
             // old one dies at this call. The new "Snake" has no parent, hence 4 and not 4 x 0.5.
             World::current()->DestroyImmediate(k->gameObject());
             k = GameObject::Create("Keeper2")->AddComponent<Timekeeper>();
             k->AddClock("Snake").SetLocalTimeScale(4);
         },
         4},
        {"keeper gone", [](Timeline&, Timekeeper*& k) { World::current()->DestroyImmediate(k->gameObject()); }, 1},
    };
    for (const ClockChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestWorld w;
        Timekeeper* k = GameObject::Create("Keeper")->AddComponent<Timekeeper>();
        k->AddClock("Root").SetLocalTimeScale(0.5f);
        k->AddClock("Snake", "Root").SetLocalTimeScale(4);
        auto* timeline = GameObject::Create("Segment")->AddComponent<Timeline>();
        timeline->globalClockKey = "Snake";
        // 4 x 0.5 = 2. This first question matters: it gives the timeline a clock to hold on to
        // before the change, which is what the cases put to the test.
        EXPECT_FLOAT_EQ(timeline->timeScale(), 2);
        c.change(*timeline, k);
        EXPECT_FLOAT_EQ(timeline->timeScale(), c.scale);
    }
}

// Going from 1 to 2 in 1.5 s, the scale is halfway, 1.5, after 0.75 s. At 1.45 s the change is
// still running, and at 1.51 s it is over and the scale is exactly 2.
TEST_F(TimeScaleTest, ASteadyChangeRunsAtItsRateInRealTime) {
    Time::SetTimeScale(0); // clock changes run on real time
    snake->LerpTimeScale(2, 1.5f, true);
    w.Seconds(0.75);
    EXPECT_NEAR(snake->localTimeScale(), 1.5f, 0.02f);
    w.Seconds(0.70);
    EXPECT_TRUE(snake->isChanging());
    w.Seconds(0.06);
    EXPECT_FALSE(snake->isChanging());
    EXPECT_FLOAT_EQ(snake->localTimeScale(), 2);
}

TEST_F(TimeScaleTest, TimelineVelocityIsScaledTwiceForTheSnakeRule) {
    // The snake sets velocity = direction x speed x timeline fixed step; the wrapper scales it again.
    Timeline* timeline = MakeTimeline("Snake");
    snake->SetLocalTimeScale(2);
    w.Frames(1);
    Vector2 v{0, 10 * timeline->fixedDeltaTime()};
    // The velocity goes in through the wrapper, but the check below reads the real body. The fixed
    // step is 0.02 x 2 = 0.04, so v is 0.4, and the wrapper's own factor of 2 makes it 0.8.
    timeline->rigidbody2D()->SetVelocity(v);
    EXPECT_FLOAT_EQ(timeline->GetComponent<Rigidbody2D>()->velocity().y, 10 * 0.02f * 2 * 2);
}

// The body's velocity goes 1, 0, 3 as the clock's scale goes 1, 0, 3. The unscaled velocity of 1
// has to be remembered through the stop, since it cannot be worked out from a body that stands at
// 0.
TEST_F(TimeScaleTest, AScaleChangeRescalesTheBodyAndZeroHoldsItsVelocity) {
    Timeline* timeline = MakeTimeline("Snake");
    auto* body = timeline->GetComponent<Rigidbody2D>();
    w.Frames(1);
    timeline->rigidbody2D()->SetVelocity({1, 0});
    root->SetLocalTimeScale(0);
    w.Frames(1);
    EXPECT_FLOAT_EQ(body->velocity().x, 0);
    root->SetLocalTimeScale(1);
    snake->SetLocalTimeScale(3);
    w.Frames(1);
    EXPECT_FLOAT_EQ(body->velocity().x, 3);
}

TEST_F(TimeScaleTest, TimelineWaitsStandStillWhileTheirClockIsStopped) {
    Timeline* timeline = MakeTimeline("Snake");
    bool done = false;
    // The captures live in the lambda object and not in the coroutine, so the lambda is kept in a
    // local that outlives the wait.
    auto wait = [&]() -> Coroutine {
        co_await timeline->WaitForSeconds(1.5f);
        done = true;
    };
    snake->SetLocalTimeScale(2);
    timeline->StartCoroutine(wait());
    // 0.70 s at scale 2 is 1.4 s of timeline time, just short of 1.5. The 5 s with "Root" at 0 add
    // nothing, and the last 0.1 s adds 0.2, which passes the mark.
    w.Seconds(0.70);
    EXPECT_FALSE(done);
    root->SetLocalTimeScale(0);
    w.Seconds(5);
    EXPECT_FALSE(done);
    root->SetLocalTimeScale(1);
    w.Seconds(0.1);
    EXPECT_TRUE(done) << "0.75 s of real time at scale 2";
}

TEST_F(TimeScaleTest, TimelinesAdvanceWhileEnabledAndAliveBesideOthersComingAndGoing) {
    struct Case {
        const char* name;
        std::function<void(Timeline&)> change; // to the timeline watched, after it has run a while
        // Whether the watched timeline gains time in the three frames after the change; the one
        // beside it must gain time in every case.
        bool advances;
    };
    const Case cases[] = {
        {"left alone", [](Timeline&) {}, true},
        {"disabled", [](Timeline& t) { t.SetEnabled(false); }, false},
        {"disabled and enabled again",
         [](Timeline& t) {
             t.SetEnabled(false);
             t.SetEnabled(true);
         },
         true},
        {"its object deactivated", [](Timeline& t) { t.gameObject()->SetActive(false); }, false},
        {"another one made", [this](Timeline&) { MakeTimeline("Snake"); }, true},
        {"another one destroyed",
         [this](Timeline&) { World::current()->DestroyImmediate(MakeTimeline("Snake")->gameObject()); }, true},
    };
    snake->SetLocalTimeScale(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Timeline* watched = MakeTimeline("Snake");
        // On "Root" at scale 1, this one gains one frame's time per frame, while the watched one
        // gains two.
        Timeline* beside = MakeTimeline("Root");
        w.Frames(3);
        const double before = watched->time();
        const double besideBefore = beside->time();
        EXPECT_NEAR(before, 3 * 2 * test::TestWorld::kFrame, 1e-6);
        c.change(*watched);
        w.Frames(3);
        EXPECT_NEAR(watched->time() - before, c.advances ? 3 * 2 * test::TestWorld::kFrame : 0, 1e-6);
        EXPECT_NEAR(beside->time() - besideBefore, 3 * test::TestWorld::kFrame, 1e-6);
        // Destroying one timeline must not make the update pass skip its neighbour, so the total
        // for the one beside grows from three frames to four.
        Object::Destroy(watched->gameObject());
        w.Frames(1);
        EXPECT_NEAR(beside->time() - besideBefore, 4 * test::TestWorld::kFrame, 1e-6) << "past a timeline destroyed";
    }
}

} // namespace
} // namespace qt
