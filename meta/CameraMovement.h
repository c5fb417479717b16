#pragma once
// Keeps the map's world camera in step with the scrolled map content: the level buttons are
// world sprites, the content is a UI rectangle, and the camera follows the content's anchored
// position.

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace qt {

class RectTransform;

class CameraMovement : public Behaviour {
public:
    /// The content's anchored y at which the camera is at world y 0.
    static constexpr float ContentOrigin = 4150;

    /// The map content rectangle.
    Ref<RectTransform> container;
    /// World units per canvas unit of scroll.
    float distance = 0.0099753095f;

    /// Moves the camera to y = -distance × (content anchored y - ContentOrigin), x and z unchanged.
    void CameraPosUpdate();
};

} // namespace qt
