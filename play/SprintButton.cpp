/*
 * Turns press and release into Sprint and Slower calls on the HUD controller.
 */
#include "play/SprintButton.h"

#include "play/GUIController.h"

namespace qt {

void SprintButton::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (controller && IsInteractable()) controller->Sprint();
}

void SprintButton::OnPointerUp(PointerEventData& eventData) {
    Selectable::OnPointerUp(eventData);
    // Not tied to IsInteractable, so a release still ends the sprint if the button was disabled
    // mid-press.
    if (controller) controller->Slower();
}

} // namespace qt
