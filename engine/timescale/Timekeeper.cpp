/*
 * Keeps one current Timekeeper and the clocks it owns, found by a linear search on their key. The
 * first keeper to wake holds the place, and one that wakes while it lives is passed over.
 */
#include "engine/timescale/Timekeeper.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/timescale/TimeScaleSystem.h"

namespace qt {

void Timekeeper::Awake() {
    if (current_ && current_.get() != this) {
        Debug::LogWarning("A second Timekeeper on " + name() + " is ignored");
        return;
    }
    current_ = Ref<Timekeeper>(this);
    World::current()->System<TimeScaleSystem>();
}

void Timekeeper::OnDestroy() {
    // A keeper that was passed over must not clear the handle of the live one.
    if (current_.get() == this) current_.reset();
}

GlobalClock& Timekeeper::AddClock(const std::string& key, const std::string& parentKey) {
    // A clock already there is returned unchanged, and parentKey is then not used.
    if (GlobalClock* existing = Clock(key)) return *existing;
    clocks_.push_back(std::make_unique<GlobalClock>(*this, key, parentKey));
    return *clocks_.back();
}

GlobalClock* Timekeeper::Clock(const std::string& key) const {
    if (key.empty()) return nullptr;
    for (const auto& clock : clocks_)
        if (clock->key() == key) return clock.get();
    return nullptr;
}

void Timekeeper::AdvanceClocks(float unscaledDelta) {
    for (auto& clock : clocks_) clock->Advance(unscaledDelta);
}

} // namespace qt
