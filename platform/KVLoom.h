#pragma once
// The main-thread dispatcher. Actions queued from any thread run on the main thread at the start
// of the next frame, in queue order, or once the game time has advanced by their delay (so delayed
// actions wait while the time scale is 0); background actions run on the engine's worker pool, at
// most `maxThreads` at once. The queues and their two locks are the engine's MainThreadQueue;
// the dispatcher object is what makes them reachable from other threads.
//
// Lifetime: the dispatcher registers itself when created and unregisters when disabled. While
// none is registered, `Current` (main thread) makes one on an object "KVLoom" that survives
// scene loads; a dispatcher made later (the bootstrap's, on its companion object) takes over and
// the one made on demand goes. Off the main thread, with no dispatcher registered, an action is
// dropped with a warning.

#include "engine/Behaviour.h"

#include <atomic>
#include <functional>

namespace qt {

class MainThreadQueue;
class WorkerPool;

class KVLoom : public Behaviour {
public:
    static constexpr int maxThreads = 8;
    /// Background actions running now.
    static std::atomic<int> numThreads;

    /// The registered dispatcher, made when there is none. Main thread only.
    static KVLoom* Current();

    /// Runs `action` on the main thread at the next frame. Any thread.
    static void QueueOnMainThread(std::function<void()> action);
    /// Runs `action` on the main thread once `time` seconds of game time have passed. Any thread.
    static void QueueOnMainThread(std::function<void()> action, float time);
    /// Runs `action` on a worker thread; waits while `maxThreads` actions are running. What the
    /// action throws is dropped.
    static void RunAsync(std::function<void()> action);

    void Awake() override;
    void OnDisable() override;

private:
    /// Calls `use` with the registered dispatcher under the registration lock; false when none
    /// is registered (and none could be made here).
    static bool WithCurrent(const std::function<void(KVLoom&)>& use);

    MainThreadQueue* queue_ = nullptr;
    WorkerPool* pool_ = nullptr;
    bool madeOnDemand_ = false;
};

} // namespace qt
