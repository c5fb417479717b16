#pragma once
// The keeper object of the time-scale library: owns the global clocks. Clocks live as long as the
// keeper's object, so a keeper that must outlive scenes is marked to survive scene loads.

#include "engine/Behaviour.h"
#include "engine/timescale/GlobalClock.h"

#include <memory>
#include <string>
#include <vector>

namespace qt {

class Timekeeper : public Behaviour {
public:
    /// The live keeper, or nullptr. Inline: every timeline asks several times a frame.
    static Timekeeper* instance() { return current_.get(); }

    /// Adds a clock (or returns the existing one with that key).
    GlobalClock& AddClock(const std::string& key, const std::string& parentKey = "");
    /// The clock with that key, or nullptr.
    GlobalClock* Clock(const std::string& key) const;
    bool HasClock(const std::string& key) const { return Clock(key) != nullptr; }

    /// Moves clock changes in progress; called by the frame loop.
    void AdvanceClocks(float unscaledDelta);

    void Awake() override;
    void OnDestroy() override;

private:
    static inline Ref<Timekeeper> current_;
    std::vector<std::unique_ptr<GlobalClock>> clocks_;
};

} // namespace qt
