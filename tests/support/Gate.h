#pragma once
// A gate background tasks wait at until the test opens it, one pass at a time.

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace qt::test {

class Gate {
public:
    void Pass() {
        std::unique_lock lock(lock_);
        ++arrived_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return passes_ > 0; });
        --passes_;
    }
    void Open(int passes) {
        std::lock_guard lock(lock_);
        passes_ += passes;
        changed_.notify_all();
    }
    /// Waits (at most five seconds) until `count` tasks have arrived in all.
    bool AwaitArrivals(int count) {
        std::unique_lock lock(lock_);
        return changed_.wait_for(lock, std::chrono::seconds(5), [&] { return arrived_ >= count; });
    }
    int arrived() {
        std::lock_guard lock(lock_);
        return arrived_;
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    int arrived_ = 0, passes_ = 0;
};

} // namespace qt::test
