/*
 * Multiplies frame and fixed time by the scale of the global clock named by globalClockKey, and
 * sums the scaled frames into time_. Enabling registers the timeline with TimeScaleSystem, whose
 * pass calls AdvanceFrame, and disabling takes it out. Waits compare time_ with a mark set in
 * Begin, so they slow down with the clock.
 */
#include "engine/timescale/Timeline.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/timescale/TimeScaleSystem.h"
#include "engine/timescale/Timekeeper.h"

namespace qt {

GlobalClock* Timeline::clock() const {
    Timekeeper* keeper = Timekeeper::instance();
    // The cached pointer belongs to one keeper and one key, so a change of either forces a new
    // search. A failed search is repeated on each call, which picks up a clock added later.
    if (clock_ && keeper && clockKeeper_ == keeper && clockKey_ == globalClockKey) return clock_;
    clock_ = keeper ? keeper->Clock(globalClockKey) : nullptr;
    clockKeeper_ = keeper;
    clockKey_ = globalClockKey;
    if (!clock_ && !globalClockKey.empty() && !warnedMissingClock_) {
        warnedMissingClock_ = true;
        Debug::LogWarning("Timeline on " + name() + ": no global clock '" + globalClockKey + "', running at scale 1");
    }
    return clock_;
}

float Timeline::timeScale() const {
    GlobalClock* c = clock();
    return c ? c->timeScale() : 1.0f;
}

float Timeline::deltaTime() const { return Time::deltaTime() * timeScale(); }
float Timeline::fixedDeltaTime() const { return Time::fixedDeltaTime() * timeScale(); }

void Timeline::AdvanceFrame() {
    float scale = timeScale();
    if (scale != lastScale_) {
        if (body_) body_->OnTimeScaleChanged(lastScale_, scale);
        lastScale_ = scale;
    }
    time_ += static_cast<double>(Time::deltaTime()) * scale;
}

void Timeline::OnEnable() {
    lastScale_ = timeScale();
    World::current()->System<TimeScaleSystem>().Add(*this);
}

void Timeline::OnDisable() {
    if (auto* system = World::current()->FindSystem<TimeScaleSystem>()) system->Remove(*this);
}

Timeline::Wait::Wait(Timeline& timeline, float seconds) : timeline_(&timeline), seconds_(seconds) {}

void Timeline::Wait::Begin() { until_ = timeline_ ? timeline_->time() + seconds_ : 0; }

// The small margin absorbs rounding in the summed time, and a wait whose timeline is gone ends at
// once.
bool Timeline::Wait::KeepWaiting() { return timeline_ && timeline_->time() < until_ - 1e-9; }

} // namespace qt
