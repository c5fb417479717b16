#pragma once
// A pressable control that reports a click: press and release on the same button, no drag in
// between, while it is interactable.

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace qt {

/// A push button.
class Button : public Selectable, public IPointerClickHandler {
public:
    /// Called on each click.
    UIEvent<> onClick;

    /// Invokes onClick when the button is active and interactable.
    void OnPointerClick(PointerEventData& eventData) override;
};

} // namespace qt
