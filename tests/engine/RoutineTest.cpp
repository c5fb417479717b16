// Routines: when each kind of wait resumes, and when routines stop.

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qt {
namespace {

// Starts coroutines on an empty behaviour, steps a test world by frames or seconds, and checks how
// far the coroutines have got. The fixture holds the world and the host object, and the tests
// follow progress through locals that the coroutine lambdas capture by reference. Nothing resumes
// between steps, so an expectation placed after a step sees exactly what that step caused.
class Host : public Behaviour {};

class RoutineTest : public ::testing::Test {
protected:
    // Declared before the host because members are initialised in order and the host's object is
    // created in this world.
    test::TestWorld w;
    Host* host = GameObject::Create("Host")->AddComponent<Host>();
};


TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    int step = 0;
    // The lambda is a named local because a coroutine reaches its captures through the closure
    // object. A temporary closure would be gone by the time the routine resumes.
    auto routine = [&]() -> Coroutine {
        step = 1;
        co_await NextFrame();
        step = 2;
    };
    host->StartCoroutine(routine());
    EXPECT_EQ(step, 1);
    w.Frames(1);
    EXPECT_EQ(step, 2);
}

TEST_F(RoutineTest, GameTimeWaitsStandStillAtTimeScaleZeroRealTimeWaitsDoNot) {
    bool game = false, real = false;
    auto gameWait = [&]() -> Coroutine {
        co_await WaitForSeconds(0.5f);
        game = true;
    };
    auto realWait = [&]() -> Coroutine {
        co_await WaitForSecondsRealtime(0.5f);
        real = true;
    };
    Time::SetTimeScale(0);
    host->StartCoroutine(gameWait());
    host->StartCoroutine(realWait());
    // One second is twice either wait, so the scaled wait has had ample time to end wrongly.
    w.Seconds(1);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    Time::SetTimeScale(1);
    // The extra 0.05 s leaves room for frames that do not land exactly on the 0.5 s mark.
    w.Seconds(0.55);
    EXPECT_TRUE(game);
}

TEST_F(RoutineTest, WaitForSecondsResumesInTheFrameItIsDue) {
    double resumedAt = -1;
    auto routine = [&]() -> Coroutine {
        co_await WaitForSeconds(1.5f);
        resumedAt = Time::timeAsDouble();
    };
    w.Frames(1);
    double start = Time::timeAsDouble();
    host->StartCoroutine(routine());
    w.Seconds(2);
    // Half a frame of tolerance admits just the frame nearest the due time; resuming one frame
    // early or late would fail.
    EXPECT_NEAR(resumedAt - start, 1.5, test::TestWorld::kFrame / 2);
}

TEST_F(RoutineTest, FixedUpdateWaitsResumeOncePerPhysicsStep) {
    int steps = 0;
    auto routine = [&]() -> Coroutine {
        for (;;) {
            co_await WaitForFixedUpdate();
            ++steps;
        }
    };
    host->StartCoroutine(routine());
    // One second divided by a 0.02 s step gives the 50 resumes expected below.
    w.Seconds(1);
    EXPECT_EQ(steps, 50) << "0.02 s physics step";
}

TEST_F(RoutineTest, ConditionsAndNestedRoutines) {
    bool open = false;
    int order = 0, childDone = 0, parentDone = 0;
    auto child = [&]() -> Coroutine {
        co_await WaitUntil([&] { return open; });
        // The shared counter records sequence as well as completion: the child takes 1 and the
        // parent, resumed by the child's end, takes 2.
        childDone = ++order;
    };
    auto parent = [&]() -> Coroutine {
        co_await child();
        parentDone = ++order;
    };
    host->StartCoroutine(parent());
    w.Frames(5);
    EXPECT_EQ(childDone, 0);
    open = true;
    w.Frames(1);
    EXPECT_EQ(childDone, 1);
    EXPECT_EQ(parentDone, 2) << "the parent goes on in the frame its child ends";
}

TEST_F(RoutineTest, StoppedWithTheirOwnerDeactivatedOrDestroyed) {
    int ticks = 0;
    auto counter = [&]() -> Coroutine {
        for (;;) {
            co_await NextFrame();
            ++ticks;
        }
    };
    host->StartCoroutine(counter());
    w.Frames(3);
    host->gameObject()->SetActive(false);
    w.Frames(3);
    EXPECT_EQ(ticks, 3);
    host->gameObject()->SetActive(true);
    w.Frames(3);
    EXPECT_EQ(ticks, 3) << "deactivation ends routines for good";

    // A fresh routine is needed because the first one ended with the deactivation. Destroy does
    // not take effect at once, so this one still gets a single resume, moving ticks from 3 to 4.
    host->StartCoroutine(counter());
    Object::Destroy(host->gameObject());
    w.Frames(3);
    EXPECT_EQ(ticks, 4) << "runs in the frame of the destroy, then never again";
}

TEST_F(RoutineTest, StopCoroutineFromInsideItself) {
    int after = 0;
    CoroutineHandle self;
    auto routine = [&]() -> Coroutine {
        // The first part of the routine runs inside StartCoroutine, before its result is assigned
        // to self. Waiting a frame makes sure the handle is set when it is used below.
        co_await NextFrame();
        host->StopCoroutine(self);
        // Stopping does not cut the body off in mid-run; the routine reaches this wait and is not
        // resumed from it.
        co_await NextFrame();
        ++after;
    };
    self = host->StartCoroutine(routine());
    w.Frames(5);
    EXPECT_EQ(after, 0);
}

/// Writes what the frame loop calls into a shared journal.
class Journal : public Behaviour {
public:
    // Not owned, and used without a null check, so it must be set before the first frame runs.
    std::vector<std::string>* entries = nullptr;
    void Update() override { entries->push_back("Update " + std::to_string(Time::frameCount())); }
    void LateUpdate() override { entries->push_back("LateUpdate " + std::to_string(Time::frameCount())); }
};

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    std::vector<std::string> entries;
    GameObject::Create("Journal")->AddComponent<Journal>()->entries = &entries;
    w.Frames(1);
    auto routine = [&]() -> Coroutine {
        co_await WaitForEndOfFrame();
        entries.push_back("EndOfFrame " + std::to_string(Time::frameCount()));
        co_await WaitForEndOfFrame(); // from the end-of-frame pass: the next frame's end
        entries.push_back("EndOfFrame " + std::to_string(Time::frameCount()));
    };
    // Drops the lines of frame 1, so the expected journal begins with frame 2, the first one the
    // routine takes part in.
    entries.clear();
    host->StartCoroutine(routine());
    w.Frames(2);
    const std::vector<std::string> expected = {"Update 2",     "LateUpdate 2", "EndOfFrame 2",
                                               "Update 3",     "LateUpdate 3", "EndOfFrame 3"};
    EXPECT_EQ(entries, expected);
}

} // namespace
} // namespace qt
