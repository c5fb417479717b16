/*
 * Turns the content's scroll offset into camera height: an anchored y of 4250 puts the camera at
 * about -0.998.
 */
#include "meta/CameraMovement.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace qt {

void CameraMovement::CameraPosUpdate() {
    if (!container) return;
    Vector2 position = transform()->position();
    position.y = -distance * (container->anchoredPosition().y - ContentOrigin);
    transform()->SetPosition(position);
}

} // namespace qt
