#pragma once
// The sprint control of the HUD: pressing it starts the sprint, lifting the finger (anywhere) ends
// it. A button's click would come only on release, so this control reacts to press and release.

#include "engine/Object.h"
#include "engine/ui/Selectable.h"

namespace qt {

class GUIController;

class SprintButton : public Selectable {
public:
    /// The HUD whose Sprint() and Slower() it calls.
    Ref<GUIController> controller;

    /// Pressed while interactable: GUIController::Sprint().
    void OnPointerDown(PointerEventData& eventData) override;
    /// The finger that pressed it is lifted: GUIController::Slower().
    void OnPointerUp(PointerEventData& eventData) override;
};

} // namespace qt
