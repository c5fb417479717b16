/*
 * Copies the camera's world rectangle onto the transform, centre as position and size as scale,
 * afresh on each call.
 */
#include "play/CameraCanvas.h"

#include "engine/GameObject.h"
#include "engine/render/Camera.h"

namespace qt {

void CameraCanvas::Cover() {
    if (!worldCamera) return;
    const Rect view = worldCamera->worldRect();
    transform()->SetPosition(view.center());
    transform()->SetLocalScale(Vector2{view.width, view.height});
}

} // namespace qt
