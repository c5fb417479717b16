/*
 * Keeps the member list and turns the other members off when one turns on. The calls run back into
 * Toggle::Set, which asks this group whether a toggle may go off, so listeners can change the list
 * during a loop.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace qt {

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& t : toggles_)
        if (t && t->isActiveAndEnabled() && t->isOn()) on.push_back(t.get());
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allowed = allowSwitchOff;
    allowSwitchOff = true; // let the last one go too
    // Toggle::Set reads allowSwitchOff through the group, so the flag must stay true until the
    // loop ends.
    const std::vector<Ref<Toggle>> members = toggles_; // listeners may disable members
    for (const Ref<Toggle>& t : members)
        if (t) notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
    allowSwitchOff = allowed;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    const std::vector<Ref<Toggle>> members = toggles_; // listeners may disable members
    for (const Ref<Toggle>& t : members)
        if (t && t.get() != &toggle) notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    // Toggle registers from both SetGroup and OnEnable, so a repeat is ignored.
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    // Also sweeps out references that have become null.
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

} // namespace qt
