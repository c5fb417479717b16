/*
 * Reads and writes the TimeState of whichever world is current, looked up afresh on every call.
 * Without a world a shared fallback answers: its clocks stay at zero, and settings made then stay
 * in it and do not carry over to a world made later.
 */
#include "engine/Time.h"

#include "engine/World.h"

namespace qt {

namespace {
TimeState& State() {
    static TimeState none;
    World* world = World::current();
    return world ? world->time() : none;
}
} // namespace

// A float loses fine steps as time grows: past 16384 s its neighbours are about 0.002 s apart,
// which timeAsDouble avoids.
float Time::time() { return static_cast<float>(State().time); }
double Time::timeAsDouble() { return State().time; }
float Time::deltaTime() {
    const TimeState& t = State();
    return t.inFixedTimeStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) { State().fixedDeltaTime = seconds; }
float Time::fixedTime() { return static_cast<float>(State().fixedTime); }
float Time::timeScale() { return State().timeScale; }
// A negative scale is stored as 0, so -1 reads back as 0.
void Time::SetTimeScale(float scale) { State().timeScale = scale < 0 ? 0 : scale; }
float Time::realtimeSinceStartup() { return static_cast<float>(State().realtime); }
double Time::realtimeSinceStartupAsDouble() { return State().realtime; }
long long Time::frameCount() { return State().frameCount; }
long long Time::fixedStepCount() { return State().fixedStepCount; }
bool Time::inFixedTimeStep() { return State().inFixedTimeStep; }

} // namespace qt
