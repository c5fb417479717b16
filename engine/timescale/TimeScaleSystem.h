#pragma once
// Drives the time-scale library each frame: clock changes first, then every enabled timeline.

#include "engine/World.h"

#include <cstdint>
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
    /// The pass's copy (a timeline's change may enable or disable others). It is remade only when
    /// the list changed or an object died, so a frame reads no handle's token.
    std::vector<Timeline*> pass_;
    std::vector<Ref<Timeline>> passHandles_; ///< read only once some object died during the pass
    bool passStale_ = false;
    std::uint64_t checkedAt_ = Object::expiries(); ///< when the lists were last rid of dead timelines
};

} // namespace qt
