#pragma once
// Calls a callback every fixed interval of frame time; its owner steps it once per frame.

#include <functional>

namespace qt {

class IntervalTimer {
public:
    using Callback = std::function<void()>;

    explicit IntervalTimer(float fixedTime = 0.02f);
    IntervalTimer(Callback callback, float fixedTime);

    void Play() { isPlaying = true; }
    /// Starts, replacing the callback.
    void Play(Callback callback);
    void Stop() { isPlaying = false; }
    bool Playing() const { return isPlaying; }
    float FixedTime() const { return fixedTime; }
    void SetFixedTime(float seconds) { fixedTime = seconds; }
    /// The callback, or nullptr while the do-nothing callback is set.
    Callback UpdateCallback() const { return hasCallback_ ? updateCallback : nullptr; }
    void SetUpdateCallback(Callback callback);

    /// Adds the frame's delta time; when the interval is reached, resets to 0 and calls once
    /// (the remainder is dropped, so at most one call per frame).
    void Step(float deltaTime);

    Callback updateCallback;
    float fixedTime;
    bool isPlaying = false;
    float time = 0;

private:
    bool hasCallback_ = false;
};

} // namespace qt
