#pragma once
// The look of a gate switch: its button stays pressed down while the switch has turned its gate
// and the snake is still on it.

#include "engine/Behaviour.h"
#include "engine/render/SpriteRenderer.h"

namespace qt {

class GateCornerRemoteController;

class SwitchLook : public Behaviour {
public:
    Ref<GateCornerRemoteController> remote;
    Ref<SpriteRenderer> button;

    /// Follows the switch's state after the frame's changes.
    void LateUpdate() override;

private:
    bool pressed_ = false;
};

} // namespace qt
