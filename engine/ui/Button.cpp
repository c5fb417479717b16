/*
 * Passes a pointer click on to onClick's listeners while the button responds.
 */
#include "engine/ui/Button.h"

namespace qt {

void Button::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

} // namespace qt
