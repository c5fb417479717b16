#include "engine/thread/WorkerPool.h"

#include "engine/Debug.h"
#include "engine/thread/MainThreadQueue.h"

#include <exception>

namespace qt {

// Tasks hand results to the main-thread queue, so the queue must outlive the threads: made
// first, it is destroyed after the pool.
WorkerPool::WorkerPool(World& world) { world.System<MainThreadQueue>(); }

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(lock_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void WorkerPool::Run(std::function<void()> task) {
    if (!task) return;
    {
        std::lock_guard lock(lock_);
        tasks_.push_back(std::move(task));
        if (threads_.size() < static_cast<std::size_t>(kThreadCount) && tasks_.size() > idle_)
            threads_.emplace_back([this] { WorkLoop(); });
    }
    wake_.notify_one();
}

void WorkerPool::WorkLoop() {
    std::unique_lock lock(lock_);
    for (;;) {
        ++idle_;
        wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        --idle_;
        if (tasks_.empty()) return; // stopping, and nothing left to do
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        lock.unlock();
        try {
            task();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Background task failed: ") + e.what());
        } catch (...) {
            Debug::LogError("Background task failed");
        }
        lock.lock();
    }
}

} // namespace qt
