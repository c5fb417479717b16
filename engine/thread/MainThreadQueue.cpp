/*
 * Collects immediate and delayed actions in two lists, each under its own lock, and runs them in
 * FrameStart, the immediate ones first. Each batch is moved into a list that only FrameStart uses,
 * so a running action may call Queue without deadlock. The frame's game time is published before
 * either batch runs, so delays asked for by those actions count from this frame.
 */
#include "engine/thread/MainThreadQueue.h"

#include <algorithm>

namespace qt {

MainThreadQueue::MainThreadQueue(World& world) : world_(world), gameTime_(world.time().time) {}

void MainThreadQueue::Queue(std::function<void()> action, float delaySeconds) {
    if (!action) return;
    if (delaySeconds == 0) {
        std::lock_guard lock(actionsLock_);
        actions_.push_back(std::move(action));
        return;
    }
    // Queued at game time 10 with a delay of 0.5, the action runs in the first frame at 10.5 or
    // later.
    const double due = gameTime_.load() + delaySeconds;
    std::lock_guard lock(delayedLock_);
    delayed_.push_back({due, std::move(action)});
}

void MainThreadQueue::FrameStart() {
    const double now = world_.time().time;
    gameTime_.store(now);

    {
        std::lock_guard lock(actionsLock_);
        currentActions_.swap(actions_);
    }
    for (auto& action : currentActions_) action();
    currentActions_.clear();

    {
        std::lock_guard lock(delayedLock_);
        // Stable: due actions keep their queue order, the others stay queued in theirs.
        auto firstLater = std::stable_partition(delayed_.begin(), delayed_.end(),
                                                [now](const DelayedAction& item) { return item.time <= now; });
        std::move(delayed_.begin(), firstLater, std::back_inserter(currentDelayed_));
        delayed_.erase(delayed_.begin(), firstLater);
    }
    for (auto& item : currentDelayed_) item.action();
    currentDelayed_.clear();
}

} // namespace qt
