#pragma once
// The engine's background threads. Tasks run on at most `kThreadCount` threads at once; further
// tasks wait in line for a free thread. Game state is touched on the main thread only: a task
// hands its result back through the MainThreadQueue.

#include "engine/World.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace qt {

/// A fixed set of worker threads owned by the world, started on first use and joined when the
/// world goes. Create it on the main thread; `Run` may then be called from any thread.
class WorkerPool : public WorldSystem {
public:
    /// Its place in the frame loop.
    static constexpr SystemOrder order = SystemOrder::WorkerPool;
    /// Threads in the pool, so at most this many tasks run at once.
    static constexpr int kThreadCount = 8;

    explicit WorkerPool(World& world);
    /// Lets queued and running tasks finish, then joins the threads.
    ~WorkerPool() override;

    /// Runs `task` on a worker thread; an exception it throws is logged and dropped.
    void Run(std::function<void()> task);

private:
    void WorkLoop();

    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    std::vector<std::thread> threads_; // started as tasks come, up to kThreadCount
    std::size_t idle_ = 0;             // threads waiting for a task
    bool stopping_ = false;
};

} // namespace qt
