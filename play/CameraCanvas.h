#pragma once
// A darkening layer drawn by the level camera, between the level and the highlights above it: the
// engine's UI canvases always draw over the whole world, so the pause backdrop is a world-space
// object that keeps itself on its camera's view instead.

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace qt {

class Camera;

class CameraCanvas : public Behaviour {
public:
    /// The camera whose view it covers; it does not move while there is none.
    Ref<Camera> worldCamera;

    /// Sits on the camera now and scales itself so that one world unit of its children spans the
    /// view: a child sprite of 1 x 1 unit covers exactly what the camera sees.
    void Cover();
    /// Follows the camera, after it has moved this frame.
    void LateUpdate() override { Cover(); }
};

} // namespace qt
