#pragma once
// The clock values of one world; read through the Time facade.

namespace qt {

struct TimeState {
    double time = 0;          ///< game time: scaled, advanced once per frame
    double unscaledTime = 0;  ///< time since start, unaffected by timeScale
    double realtime = 0;      ///< real time since start (virtual time on the headless backend)
    double fixedTime = 0;     ///< game time of the latest physics step
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    long long frameCount = 0;
    long long fixedStepCount = 0;
    bool inFixedTimeStep = false;
};

} // namespace qt
