#pragma once
// The level camera: a level laid out as numMap screens side by side, and the x bounds the camera
// is kept within. Following the snake and dragging the view come with the HUD and camera work.

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace qt {

class CameraController : public Behaviour {
public:
    /// One section is this wide in world units.
    static constexpr float SectionWidth = 6.5f;

    /// Screen-wide sections of the level (scene data).
    int numMap = 1;
    /// The snake's head.
    Ref<GameObject> snakeHead;
    /// Smallest and largest camera x the camera is moved towards; set when the level starts.
    float leftBound = 0;
    float rightBound = 0;
    /// Drag factor (scene data).
    float dragSensitivity = 1;

    /// Sets the bounds from numMap.
    void Start() override;
};

} // namespace qt
