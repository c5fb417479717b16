/*
 * Moves the clocks, then advances the enabled timelines from a snapshot, so every timeline sees
 * this frame's scales. Add and Remove edit only the list and mark the snapshot stale, so a change
 * made during the pass takes effect at the next FrameStart.
 */
#include "engine/timescale/TimeScaleSystem.h"

#include "engine/Time.h"
#include "engine/timescale/Timekeeper.h"
#include "engine/timescale/Timeline.h"

#include <algorithm>

namespace qt {

void TimeScaleSystem::FrameStart() {
    if (Timekeeper* keeper = Timekeeper::instance()) keeper->AdvanceClocks(Time::unscaledDeltaTime());
    // Handles turn null only when an object dies, so the dead are looked for only then.
    const std::uint64_t expiries = Object::expiries();
    if (expiries != checkedAt_) {
        std::erase_if(timelines_, [](const Ref<Timeline>& t) { return !t; });
        checkedAt_ = expiries;
        passStale_ = true;
    }
    if (passStale_) {
        passHandles_ = timelines_;
        pass_.clear();
        for (const Ref<Timeline>& t : timelines_) pass_.push_back(t.get());
        passStale_ = false;
    }
    // expiries still holds the count from before the pass. Once a death changes it, each raw
    // pointer is checked through its handle before use.
    for (std::size_t i = 0; i < pass_.size(); ++i)
        if (Object::expiries() == expiries || passHandles_[i]) pass_[i]->AdvanceFrame();
}

void TimeScaleSystem::Add(Timeline& timeline) {
    for (const auto& t : timelines_)
        if (t.get() == &timeline) return;
    timelines_.emplace_back(&timeline);
    passStale_ = true;
}

void TimeScaleSystem::Remove(Timeline& timeline) {
    if (std::erase_if(timelines_, [&](const Ref<Timeline>& t) { return t.get() == &timeline; })) passStale_ = true;
}

} // namespace qt
