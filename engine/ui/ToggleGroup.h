#pragma once
// Makes its toggles exclusive: at most one is on (exactly one unless allowSwitchOff).

#include "engine/Behaviour.h"
#include "engine/Object.h"

#include <vector>

namespace qt {

class Toggle;

/// A set of mutually exclusive toggles. Toggles join with Toggle::SetGroup.
class ToggleGroup : public Behaviour {
public:
    /// True lets the player turn the last toggle off.
    bool allowSwitchOff = false;

    /// The enabled member toggles that are on.
    std::vector<Toggle*> ActiveToggles() const;
    /// True when a member is on.
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    /// Turns every member off (when allowSwitchOff, or to reset before turning one on).
    void SetAllTogglesOff(bool notify = true);

    /// Called by a member turning on: turns the others off.
    void NotifyToggleOn(Toggle& toggle, bool notify);
    /// Called by Toggle::SetGroup and when a member is enabled or disabled.
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);

private:
    std::vector<Ref<Toggle>> toggles_;
};

} // namespace qt
