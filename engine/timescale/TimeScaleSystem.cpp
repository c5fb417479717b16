#include "engine/timescale/TimeScaleSystem.h"

#include "engine/Time.h"
#include "engine/timescale/Timekeeper.h"
#include "engine/timescale/Timeline.h"

#include <algorithm>

namespace qt {

void TimeScaleSystem::FrameStart() {
    if (Timekeeper* keeper = Timekeeper::instance()) keeper->AdvanceClocks(Time::unscaledDeltaTime());
    std::erase_if(timelines_, [](const Ref<Timeline>& t) { return !t; });
    // A copy: a timeline's change may enable or disable others.
    pass_.assign(timelines_.begin(), timelines_.end());
    for (const Ref<Timeline>& timeline : pass_)
        if (timeline) timeline->AdvanceFrame();
}

void TimeScaleSystem::Add(Timeline& timeline) {
    for (const auto& t : timelines_)
        if (t.get() == &timeline) return;
    timelines_.emplace_back(&timeline);
}

void TimeScaleSystem::Remove(Timeline& timeline) {
    std::erase_if(timelines_, [&](const Ref<Timeline>& t) { return t.get() == &timeline; });
}

} // namespace qt
