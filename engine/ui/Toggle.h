#pragma once
// An on/off control: a click flips it, its graphic (a check mark) shows while it is on, and in a
// toggle group turning one on turns the others off.

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace qt {

class Graphic;
class ToggleGroup;

/// A check box or tab.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    /// Shown while the toggle is on, hidden (disabled) while off.
    Ref<Graphic> graphic;
    /// Called with the new value whenever isOn is set (also when a group keeps it on).
    UIEvent<bool> onValueChanged;

    /// The value.
    bool isOn() const { return isOn_; }
    /// Sets the value and calls onValueChanged when it changes.
    void SetIsOn(bool value) { Set(value, true); }
    /// Sets the value without calling onValueChanged.
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    /// The group it belongs to, or nullptr.
    ToggleGroup* group() const { return group_.get(); }
    /// Joins a group (nullptr leaves it); an on toggle turns the group's others off.
    void SetGroup(ToggleGroup* group);

    /// Flips the value when the toggle is active and interactable.
    void OnPointerClick(PointerEventData& eventData) override;
    /// Rejoins its group and shows its value.
    void OnEnable() override;
    /// Leaves its group.
    void OnDisable() override;

private:
    void Set(bool value, bool notify);
    void ShowValue();

    bool isOn_ = true;
    Ref<ToggleGroup> group_;
};

} // namespace qt
