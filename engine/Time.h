#pragma once
// Static view of the current world's clock, with the classic engine names.

namespace qt {

class Time {
public:
    /// Game time at the start of this frame, in seconds.
    static float time();
    static double timeAsDouble();
    /// Seconds since the last frame, scaled; inside FixedUpdate it is the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float unscaledTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float fixedTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static long long frameCount();
    static long long fixedStepCount();
    static bool inFixedTimeStep();
};

} // namespace qt
