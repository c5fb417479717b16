#pragma once
// The kit's own thread. Every entry point hands its work to it and waits, so the kit's state is
// touched on this thread alone and every callback the work makes has been made when the entry
// point returns. Work asked for from this thread itself (a callback calling back into the kit)
// runs at once.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace korvat {

class KitThread {
public:
    KitThread() = default;
    ~KitThread();
    KitThread(const KitThread&) = delete;
    KitThread& operator=(const KitThread&) = delete;

    /// Runs `work` on the kit's thread (started on first use) and returns when it is done; what
    /// the work throws is thrown here.
    void Run(const std::function<void()>& work);
    /// Lets the thread finish the work it has and joins it; the next Run starts a new one.
    void Stop();
    /// True on the kit's thread.
    bool IsCurrent() const;

private:
    void Loop();

    mutable std::mutex lock_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> work_;
    std::thread thread_;
    std::thread::id threadId_;
    bool stopping_ = false;
};

} // namespace korvat
