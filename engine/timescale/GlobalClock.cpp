/*
 * Works out a clock's effective scale on demand from the local scales up its parent chain, and
 * moves a local scale over real time. LerpTimeScale records start, target and duration; Advance
 * then uses up lerpRemaining_ and derives the scale from what is left. Setting a scale directly
 * clears that remainder.
 */
#include "engine/timescale/GlobalClock.h"

#include "engine/Math.h"
#include "engine/timescale/Timekeeper.h"

#include <cmath>

namespace qt {

GlobalClock::GlobalClock(Timekeeper& keeper, std::string key, std::string parentKey)
    : keeper_(keeper), key_(std::move(key)), parentKey_(std::move(parentKey)) {}

float GlobalClock::timeScale() const {
    if (paused) return 0;
    float scale = localTimeScale_;
    // A clock chain is short; a missing parent counts as scale 1.
    int guard = 0;
    // Local 0.5 under a parent at 0.5 gives 0.25; the walk stops after 16 ancestors, so even a
    // loop of parents ends.
    for (const GlobalClock* p = parent(); p && guard < 16; p = p->parent(), ++guard)
        scale *= p->paused ? 0 : p->localTimeScale_;
    return scale;
}

const GlobalClock* GlobalClock::parent() const {
    if (!parent_) parent_ = keeper_.Clock(parentKey_); // one added later is found then
    return parent_;
}

void GlobalClock::SetLocalTimeScale(float scale) {
    localTimeScale_ = scale;
    lerpRemaining_ = 0;
}

void GlobalClock::LerpTimeScale(float target, float duration, bool steady) {
    // Going from 1 to 0.5 with duration 2 takes 1 second; with no difference the duration becomes
    // 0 and the target is set at once.
    if (steady) duration *= std::fabs(target - localTimeScale_);
    if (duration <= 0) {
        SetLocalTimeScale(target);
        return;
    }
    lerpFrom_ = localTimeScale_;
    lerpTo_ = target;
    lerpDuration_ = duration;
    lerpRemaining_ = duration;
}

void GlobalClock::Advance(float unscaledDelta) {
    if (lerpRemaining_ <= 0) return;
    lerpRemaining_ -= unscaledDelta;
    if (lerpRemaining_ <= 1e-6f) {
        lerpRemaining_ = 0;
        localTimeScale_ = lerpTo_;
        return;
    }
    localTimeScale_ = Mathf::LerpUnclamped(lerpFrom_, lerpTo_, 1 - lerpRemaining_ / lerpDuration_);
}

} // namespace qt
