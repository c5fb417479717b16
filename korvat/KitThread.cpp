/*
 * Runs queued work in order on one thread. Run starts the thread when there is none, queues the
 * work in a wrapper that carries its result or exception into a promise, and waits for that; Loop
 * takes items until Stop has been called and the queue is empty.
 */
#include "korvat/KitThread.h"

#include <future>

namespace korvat {

KitThread::~KitThread() { Stop(); }

bool KitThread::IsCurrent() const {
    std::lock_guard lock(lock_);
    return thread_.joinable() && std::this_thread::get_id() == threadId_;
}

void KitThread::Run(const std::function<void()>& work) {
    if (IsCurrent()) {
        work();
        return;
    }
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    {
        std::lock_guard lock(lock_);
        if (!thread_.joinable()) {
            stopping_ = false;
            thread_ = std::thread([this] { Loop(); });
            threadId_ = thread_.get_id();
        }
        // Capturing the locals by reference holds because Run does not return before the promise
        // is fulfilled.
        work_.push_back([&] {
            try {
                work();
                done.set_value();
            } catch (...) {
                done.set_exception(std::current_exception());
            }
        });
    }
    wake_.notify_one();
    finished.get(); // rethrows what the work threw
}

void KitThread::Stop() {
    std::thread finishing;
    {
        std::lock_guard lock(lock_);
        if (!thread_.joinable() || std::this_thread::get_id() == threadId_) return;
        stopping_ = true;
        finishing = std::move(thread_);
    }
    // Joined without the lock, which Loop needs to finish.
    wake_.notify_one();
    finishing.join();
}

void KitThread::Loop() {
    std::unique_lock lock(lock_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !work_.empty(); });
        if (work_.empty()) return;
        std::function<void()> work = std::move(work_.front());
        work_.pop_front();
        // Released while the work runs: a nested Run takes this lock in IsCurrent and would
        // deadlock.
        lock.unlock();
        work();
        lock.lock();
    }
}

} // namespace korvat
