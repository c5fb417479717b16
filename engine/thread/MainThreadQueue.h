#pragma once
// Actions handed to the main thread from any thread. They run at the start of a frame, in queue
// order; an action queued while a batch runs waits for the next frame. A delay counts game time,
// so delayed actions stand still while the time scale is 0.
//
//   MainThreadQueue& queue = world.System<MainThreadQueue>();   // on the main thread
//   pool.Run([&queue] { auto result = Work(); queue.Queue([result] { Show(result); }); });

#include "engine/World.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace qt {

/// The world's queue of actions for the main thread. Create it on the main thread; after that
/// `Queue` may be called from any thread while the world lives.
class MainThreadQueue : public WorldSystem {
public:
    /// Its place in the frame loop.
    static constexpr SystemOrder order = SystemOrder::MainThreadQueue;
    explicit MainThreadQueue(World& world);

    /// Runs `action` on the main thread at the start of the next frame, or at the first frame whose
    /// game time has reached the current game time plus `delaySeconds`. Any thread.
    void Queue(std::function<void()> action, float delaySeconds = 0);

    /// The game time of the latest frame start; any thread.
    double gameTime() const { return gameTime_.load(); }

    /// Drains the queue; the locks are held only while moving actions, never while running them.
    void FrameStart() override;

private:
    struct DelayedAction {
        double time;
        std::function<void()> action;
    };

    World& world_;
    std::atomic<double> gameTime_;

    std::mutex actionsLock_;
    std::vector<std::function<void()>> actions_;
    std::vector<std::function<void()>> currentActions_;

    std::mutex delayedLock_;
    std::vector<DelayedAction> delayed_;
    std::vector<DelayedAction> currentDelayed_;
};

} // namespace qt
