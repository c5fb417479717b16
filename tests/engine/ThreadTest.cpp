// Threads: the worker pool's limit and shutdown, the main-thread queue's frame and game-time
// rules, and the log taking lines from many threads.

#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/thread/MainThreadQueue.h"
#include "engine/thread/WorkerPool.h"
#include "tests/support/Gate.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace qt {
namespace {

using namespace std::chrono_literals;

using test::Gate;

// Exercises work that crosses threads: tasks on the worker pool, actions handed back to the main
// thread, and log lines written in parallel. Tests hold workers at a gate or wait on atomics and
// joins before they check results, and step the world to make queued actions run. Leaving a
// world's scope shuts its pool down, which finishes the tasks still queued, so whatever those
// tasks capture must outlive the world.
TEST(WorkerPoolTest, ANinthTaskWaitsForOneOfEightToFinish) {
    // Declared outside the block because workers may still be using the gate while the world is
    // being destroyed.
    Gate gate;
    {
        test::TestWorld w;
        WorkerPool& pool = w.world().System<WorkerPool>();
        for (int i = 0; i < WorkerPool::kThreadCount + 1; ++i) pool.Run([&] { gate.Pass(); });
        ASSERT_TRUE(gate.AwaitArrivals(WorkerPool::kThreadCount));
        // Gives a ninth task time to arrive if the pool wrongly let it start; checking at once
        // could miss it.
        std::this_thread::sleep_for(50ms);
        EXPECT_EQ(gate.arrived(), WorkerPool::kThreadCount) << "the ninth task must wait";
        gate.Open(1);
        EXPECT_TRUE(gate.AwaitArrivals(WorkerPool::kThreadCount + 1));
        // With the one let through earlier, this makes nine passes for nine tasks. Without it the
        // blocked tasks would keep the shutdown from finishing.
        gate.Open(WorkerPool::kThreadCount);
    }
}

TEST(WorkerPoolTest, ShutdownFinishesQueuedTasksAndAFailingTaskIsLoggedAndDropped) {
    test::LogCapture log;
    std::atomic<int> ran{0};
    {
        test::TestWorld w;
        WorkerPool& pool = w.world().System<WorkerPool>();
        // Queued ahead of the others, so the count of 20 also shows that an exception does not
        // stop later tasks from running.
        pool.Run([] { throw std::runtime_error("disk full"); });
        for (int i = 0; i < 20; ++i) pool.Run([&] {
            std::this_thread::sleep_for(1ms);
            ++ran;
        });
    }
    EXPECT_EQ(ran.load(), 20);
    EXPECT_TRUE(log.Contains("Background task failed: disk full"));
}

class MainThreadQueueTest : public ::testing::Test {
protected:
    test::TestWorld w;
    // Fetched from the world, so it has to be declared after it.
    MainThreadQueue& queue = w.world().System<MainThreadQueue>();
    std::vector<std::string> ran;
};

TEST_F(MainThreadQueueTest, ActionsRunInQueueOrderAndOneQueuedByAnActionRunsAFrameLater) {
    queue.Queue([&] {
        ran.push_back("first");
        queue.Queue([&] { ran.push_back("inner"); });
    });
    queue.Queue([&] { ran.push_back("second"); });
    EXPECT_TRUE(ran.empty());
    w.Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    w.Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "inner"}));
}

TEST_F(MainThreadQueueTest, AnActionFromAWorkerRunsOnTheMainThreadAtTheNextFrameStart) {
    const auto mainThread = std::this_thread::get_id();
    // Set after Queue returns, so once the main thread reads true the action is already waiting.
    // Otherwise the single frame below could pass before the worker had queued it.
    std::atomic<bool> queued{false};
    std::thread::id ranOn;
    WorkerPool& pool = w.world().System<WorkerPool>();
    pool.Run([&] {
        queue.Queue([&] { ranOn = std::this_thread::get_id(); });
        queued = true;
    });
    while (!queued) std::this_thread::sleep_for(1ms);
    w.Frames(1);
    EXPECT_EQ(ranOn, mainThread);
}

TEST_F(MainThreadQueueTest, ADelayCountsGameTimeAndWaitsWhileTimeStandsStill) {
    Time::SetTimeScale(0);
    w.Frames(1);
    // The longer delay is queued first, so the result shows that due time and not queue order
    // decides.
    queue.Queue([&] { ran.push_back("late"); }, 2.0f);
    queue.Queue([&] { ran.push_back("soon"); }, 0.5f);
    w.Seconds(3);
    EXPECT_TRUE(ran.empty()) << "game time stood still";
    Time::SetTimeScale(1);
    // Game time since queuing goes to 0.6, then 1.9, then 2.1 s, which passes the 0.5 s delay
    // first and the 2 s delay only at the last step.
    w.Seconds(0.6);
    EXPECT_EQ(ran, (std::vector<std::string>{"soon"}));
    w.Seconds(1.3);
    EXPECT_EQ(ran, (std::vector<std::string>{"soon"}));
    w.Seconds(0.2);
    EXPECT_EQ(ran, (std::vector<std::string>{"soon", "late"}));
}

TEST_F(MainThreadQueueTest, GameTimeIsReadableFromAnyThread) {
    w.Seconds(1);
    double seen = -1;
    std::thread reader([&] { seen = queue.gameTime(); });
    // The join also makes the plain double safe to read here.
    reader.join();
    EXPECT_NEAR(seen, Time::timeAsDouble(), 1e-9);
}

TEST(LogTest, LinesFromManyThreadsAllArriveWhole) {
    test::LogCapture log;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 500; ++i) Debug::Log("thread " + std::to_string(t) + " line " + std::to_string(i));
        });
    for (std::thread& thread : threads) thread.join();
    ASSERT_EQ(log.lines().size(), 8u * 500u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test on
    // each of the 4000 lines.
    for (const std::string& line : log.lines()) EXPECT_EQ(line.rfind("thread ", 0), 0u) << line;
}

} // namespace
} // namespace qt
