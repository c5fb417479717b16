/*
 * Keeps a toggle's value, graphic and group in step. Clicks and the setters end in Set, which
 * writes the value, lets an active group force it back on, then refreshes the graphic and calls
 * listeners. Group membership follows enabling and disabling.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace qt {

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(*this);
    group_ = group;
    if (!group || !isActiveAndEnabled()) return;
    // Register before notifying: the others, while turning off, ask AnyTogglesOn and must find
    // this one on, or the last of them would switch itself back on.
    group->RegisterToggle(*this);
    if (isOn_) group->NotifyToggleOn(*this, true);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.get()) g->RegisterToggle(*this);
    ShowValue();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(*this);
}

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) return;
    isOn_ = value;
    // In a group that allows no empty choice, the last toggle on stays on.
    ToggleGroup* g = group_.get();
    // The new value is already stored, so AnyTogglesOn no longer counts a toggle being switched
    // off.
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled() && (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff))) {
        isOn_ = true;
        g->NotifyToggleOn(*this, notify);
    }
    ShowValue();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowValue() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

} // namespace qt
