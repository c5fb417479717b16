#pragma once
// Drives the time-scale library each frame: clock changes first, then every enabled timeline.

#include "engine/World.h"

#include <vector>

namespace qt {

class Timeline;

class TimeScaleSystem final : public WorldSystem {
public:
    /// Its place in the frame loop.
    static constexpr SystemOrder order = SystemOrder::TimeScaleSystem;
    explicit TimeScaleSystem(World&) {}
    void FrameStart() override;
    void Add(Timeline& timeline);
    void Remove(Timeline& timeline);

private:
    std::vector<Ref<Timeline>> timelines_;
    std::vector<Ref<Timeline>> pass_; ///< the frame's copy, kept for its capacity
};

} // namespace qt
