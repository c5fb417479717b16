// The main-thread dispatcher: pause from another thread, delays in game time, queue order and
// the one-frame delay, the limit of eight background actions.

#include "engine/GameObject.h"
#include "engine/audio/AudioListener.h"
#include "tests/platform/BridgeFixture.h"
#include "tests/support/Gate.h"

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

namespace qt::test {
namespace {

using namespace std::chrono_literals;
using LoomTest = BridgeFixture;

// Queues work on the dispatcher from the main thread and from workers, then steps frames by hand
// to see when it runs. Nothing queued runs between frames, so the state before and after a step
// can be compared exactly. The tests of background actions use real threads and wait on a Gate or
// on the slot counter, as frames have no part in them.
TEST_F(LoomTest, PauseFromAWorkerThreadActsAtTheNextFrameAndOnTheMainThreadAtOnce) {
    Initialize();
    // The worker is joined first, so its request is already queued when the time scale is read.
    std::thread([] { KVApp::pause(); }).join();
    EXPECT_EQ(Time::timeScale(), 1) << "nothing changes until the next frame";
    w.Frames(1);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(AudioListener::pause());

    KVApp::resume();
    EXPECT_EQ(Time::timeScale(), 1) << "on the main thread it acts at once";
    EXPECT_FALSE(AudioListener::pause());
}

TEST_F(LoomTest, TheKitsOwnPauseForAnAdReachesTheGameOnTheNextFrame) {
    Initialize();
    KVAds_initialize([](int, int) {});
    KVAds_showAd(2, 0, "");
    EXPECT_EQ(Time::timeScale(), 1);
    w.Frames(1);
    EXPECT_EQ(Time::timeScale(), 0) << "the interstitial covers the game";
    // No Avatar exists here to run the ad clock, so the ad's five seconds are passed by hand
    // before it is closed.
    KVDesktop_advance(5);
    KVDesktop_closeAd(2);
    w.Frames(1);
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(LoomTest, ADelayedActionWaitsForGameTimeWhileTheTimeScaleIsZero) {
    Initialize();
    Time::SetTimeScale(0);
    bool ran = false;
    // The delay is two seconds of game time. Three seconds at scale 0 add nothing to it, then 1.9
    // falls short and a further 0.15 brings it to 2.05.
    std::thread([&] { KVLoom::QueueOnMainThread([&] { ran = true; }, 2); }).join();
    w.Seconds(3);
    EXPECT_FALSE(ran) << "game time stands still";
    Time::SetTimeScale(1);
    w.Seconds(1.9);
    EXPECT_FALSE(ran);
    w.Seconds(0.15);
    EXPECT_TRUE(ran);
}

TEST_F(LoomTest, ActionsRunInQueueOrderAndOneQueuedByAnActionAFrameLater) {
    Initialize();
    std::vector<std::string> ran;
    long long queuedAt = Time::frameCount(), laterAt = -1;
    KVLoom::QueueOnMainThread([&] { ran.push_back("first"); });
    std::thread([&] {
        KVLoom::QueueOnMainThread([&] {
            ran.push_back("second");
            KVLoom::QueueOnMainThread([&] {
                ran.push_back("later");
                laterAt = Time::frameCount();
            });
        });
    }).join();
    EXPECT_TRUE(ran.empty());
    w.Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    w.Frames(1);
    EXPECT_EQ(ran.back(), "later");
    // The first two run in frame +1. What an action queues waits for +2, so an action that queues
    // itself again cannot keep one frame busy without end.
    EXPECT_EQ(laterAt, queuedAt + 2);
}

TEST_F(LoomTest, TheNinthRunAsyncReturnsOnlyAfterOneOfEightHasFinished) {
    Initialize();
    Gate gate;
    for (int i = 0; i < KVLoom::maxThreads; ++i) KVLoom::RunAsync([&] { gate.Pass(); });
    // The eight actions must be inside the gate before the ninth is tried, so that it finds no
    // free slot.
    ASSERT_TRUE(gate.AwaitArrivals(KVLoom::maxThreads));
    EXPECT_EQ(KVLoom::numThreads.load(), 8);

    std::promise<void> returned;
    // The ninth call blocks its caller. Made on the test's own thread it would never return, since
    // that thread is the one that opens the gate.
    std::thread ninth([&] {
        KVLoom::RunAsync([&] { gate.Pass(); });
        returned.set_value();
    });
    auto done = returned.get_future();
    EXPECT_EQ(done.wait_for(100ms), std::future_status::timeout) << "the ninth call waits for a free slot";
    gate.Open(1);
    EXPECT_EQ(done.wait_for(5s), std::future_status::ready);
    ninth.join();
    // One was let through before, so seven of the first eight and the ninth are left: eight
    // passes.
    gate.Open(KVLoom::maxThreads);
    // A slot comes back on the worker's thread after its action ends, so the count is polled, for
    // 500 sleeps at most. The wait also keeps the gate alive while the actions still refer to it.
    for (int i = 0; i < 500 && KVLoom::numThreads.load() > 0; ++i) std::this_thread::sleep_for(1ms);
    EXPECT_EQ(KVLoom::numThreads.load(), 0);
}

TEST_F(LoomTest, AFailingBackgroundActionIsDroppedAndGivesItsSlotBack) {
    Initialize();
    // Sixteen actions are twice the limit: if a throwing one kept its slot, the ninth call would
    // wait forever.
    for (int i = 0; i < 2 * KVLoom::maxThreads; ++i) KVLoom::RunAsync([] { throw std::runtime_error("lost"); });
    for (int i = 0; i < 500 && KVLoom::numThreads.load() > 0; ++i) std::this_thread::sleep_for(1ms);
    EXPECT_EQ(KVLoom::numThreads.load(), 0);
}

TEST_F(LoomTest, TheDispatcherSurvivesSceneLoadsAndABootstrapOneTakesOver) {
    KVLoom* made = KVLoom::Current();
    EXPECT_EQ(made->gameObject()->name, "KVLoom");
    EXPECT_EQ(KVLoom::Current(), made);
    GameObject* companion = GameObject::Create("KVApplicationAvatar");
    auto* own = companion->AddComponent<KVLoom>();
    // The component added to the companion is current at once, while the object made on demand
    // needs the next frame to go.
    EXPECT_EQ(KVLoom::Current(), own);
    w.Frames(1);
    EXPECT_EQ(GameObject::Find("KVLoom"), nullptr) << "the one made on demand goes";
    Object::Destroy(companion);
    w.Frames(1);
    EXPECT_NE(KVLoom::Current(), nullptr) << "with none registered, a new one is made";
}

} // namespace
} // namespace qt::test
