#pragma once
// The feel of a pressed button: it sinks a little while held and springs back when released, so
// a click is felt before its action shows. Buttons rest at scale 1; a button still popping in
// when pressed settles at 1 too.

#include "engine/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace qt {

class PressFeedback : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    /// The scale while held, and the seconds it takes to get there and back.
    static constexpr float PressedScale = 0.9f;
    static constexpr float Seconds = 0.08f;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    /// A button hidden while held comes back at its own size.
    void OnDisable() override;

private:
    void ScaleTo(float scale, float seconds);
    bool held_ = false;
};

} // namespace qt
