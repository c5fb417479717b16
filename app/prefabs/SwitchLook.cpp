/*
 * Polls the remote every frame but restyles the button only when its flag differs from pressed_,
 * the last state drawn.
 */
#include "app/prefabs/SwitchLook.h"

#include "level/GateCornerRemoteController.h"

namespace qt {

void SwitchLook::LateUpdate() {
    if (!remote || !button || remote->isTurnGateCorner == pressed_) return;
    pressed_ = remote->isTurnGateCorner;
    button->transform()->SetLocalScale(pressed_ ? 0.82f : 1.0f);
    button->SetColor(pressed_ ? Color(0.72f, 0.72f, 0.72f) : Color::white());
}

} // namespace qt
