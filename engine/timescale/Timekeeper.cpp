#include "engine/timescale/Timekeeper.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/timescale/TimeScaleSystem.h"

namespace qt {

namespace {
Ref<Timekeeper>& Current() {
    static Ref<Timekeeper> keeper;
    return keeper;
}
} // namespace

Timekeeper* Timekeeper::instance() { return Current().get(); }

void Timekeeper::Awake() {
    if (Current() && Current().get() != this) {
        Debug::LogWarning("A second Timekeeper on " + name() + " is ignored");
        return;
    }
    Current() = Ref<Timekeeper>(this);
    World::current()->System<TimeScaleSystem>();
}

void Timekeeper::OnDestroy() {
    if (Current().get() == this) Current().reset();
}

GlobalClock& Timekeeper::AddClock(const std::string& key, const std::string& parentKey) {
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
