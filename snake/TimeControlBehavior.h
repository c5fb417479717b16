#pragma once
// Base of every object that runs on the time-scale library: its own timeline (scale, scaled delta
// and fixed step, scaled waits, and the rigid-body wrapper that scales velocities).

#include "engine/Behaviour.h"
#include "engine/timescale/Timeline.h"

namespace qt {

class TimeControlBehavior : public Behaviour {
public:
    /// The object's own timeline. Never null: an object built without one gets one (with an error
    /// line) that follows no clock and so runs at scale 1.
    Timeline* time();

private:
    Ref<Timeline> time_;
};

} // namespace qt
