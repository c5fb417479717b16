/*
 * Adds up frame time while playing and fires the callback on reaching the interval;
 * SetUpdateCallback swaps a null callback for an empty one, so Step calls it without a test.
 */
#include "core/IntervalTimer.h"

namespace qt {

IntervalTimer::IntervalTimer(float fixed) : fixedTime(fixed) { SetUpdateCallback(nullptr); }

IntervalTimer::IntervalTimer(Callback callback, float fixed) : fixedTime(fixed) { SetUpdateCallback(std::move(callback)); }

void IntervalTimer::Play(Callback callback) {
    SetUpdateCallback(std::move(callback));
    isPlaying = true;
}

void IntervalTimer::SetUpdateCallback(Callback callback) {
    hasCallback_ = static_cast<bool>(callback);
    updateCallback = hasCallback_ ? std::move(callback) : Callback([] {});
}

void IntervalTimer::Step(float deltaTime) {
    if (!isPlaying) return;
    time += deltaTime;
    if (time >= fixedTime) {
        // With 0.02 set, a 0.05 step calls once and leaves 0.
        time = 0;
        updateCallback();
    }
}

} // namespace qt
