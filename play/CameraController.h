#pragma once
// The level camera. A level is laid out as numMap screen-wide sections side by side; while the
// snake moves the camera keeps its head in view (a dead zone of 1.5 units either side), and while
// play is paused the player may drag the view sideways. Only the camera's x ever changes.

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace qt {

class CameraController : public Behaviour {
public:
    /// One section is this wide in world units.
    static constexpr float SectionWidth = 6.5f;
    /// How far the head may be from the camera's x before the camera follows.
    static constexpr float DeadZone = 1.5f;
    /// Share of the way to the target per second: following the head, and dragging.
    static constexpr float FollowRate = 8;
    static constexpr float DragRate = 5;

    /// Screen-wide sections of the level (scene data).
    int numMap = 1;
    /// The snake's head, looked up by name while missing.
    Ref<GameObject> snakeHead;
    /// Smallest and largest camera x the camera is moved towards; set when the level starts.
    float leftBound = 0;
    float rightBound = 0;
    /// Drag factor (scene data); no rule applies it.
    float dragSensitivity = 1;

    /// The bounds Start() sets: the left one for every level, the right one for a level numMap
    /// sections wide.
    static constexpr float LeftBound = -0.5f;
    static float RightBoundFor(int numMap);

    /// Sets the bounds from numMap.
    void Start() override;
    /// Follows the head, or the drag while paused.
    void Update() override;

private:
    /// Where a drag of the paused view takes the camera; false when it stays put.
    bool DragTarget(Vector2 position, Vector2& target) const;
    /// Where the head takes the camera; false inside the dead zone or out of bounds.
    bool FollowTarget(Vector2 position, Vector2& target) const;
};

} // namespace qt
