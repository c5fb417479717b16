/*
 * Each frame picks a target x, from the finger while paused or from the snake's head otherwise,
 * and moves the camera part of the way there. The two target methods return false when the camera
 * should stay put, and Update then ignores their output. Start must run after numMap is set,
 * because the bounds are computed just once.
 */
#include "play/CameraController.h"

#include "core/Common.h"
#include "core/Settings.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>

namespace qt {

// One section gives 1.5 and three give 2 * 6.5 + 1.5 = 14.5.
float CameraController::RightBoundFor(int numMap) { return (numMap - 1) * SectionWidth + 1.5f; }

void CameraController::Start() {
    leftBound = LeftBound;
    rightBound = RightBoundFor(numMap);
}

void CameraController::Update() {
    if (!snakeHead) snakeHead = Ref<GameObject>(GameObject::Find(Settings::SnakeHead));
    Common* common = Common::ForPlay();
    if (!common) return;

    const Vector2 position = transform()->position();
    Vector2 target;
    float rate = 0;
    if (common->isGamePause) {
        if (!DragTarget(position, target)) return;
        rate = DragRate;
    } else {
        if (!FollowTarget(position, target)) return;
        rate = FollowRate;
    }
    // The step is a share of the remaining distance, so the camera slows as it nears the target: a
    // 0.02 s frame covers 16% when following and 10% when dragging.
    transform()->SetPosition(Vector2::Lerp(position, target, Time::deltaTime() * rate));
}

bool CameraController::DragTarget(Vector2 position, Vector2& target) const {
    if (numMap < 2 || Common::ForPlay()->isGateTurning || EventSystem::IsPointerOverGameObject()) return false;
    target = position;
    if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Moved)
        target = position - Vector2{Input::GetTouch(0).deltaPosition.x, 0}; // screen pixels, as they come
    // A camera the scene placed outside the bounds is left where it is.
    if (position.x > rightBound || position.x < leftBound) return false;
    target.x = Mathf::Clamp(target.x, leftBound, rightBound);
    return true;
}

bool CameraController::FollowTarget(Vector2 position, Vector2& target) const {
    if (!snakeHead) return false;
    const float headX = snakeHead->transform()->position().x;
    const float d = headX - position.x;
    if (d > DeadZone) {
        // Past the bound, the clamped target would pull the camera left while the head is to its
        // right.
        if (position.x > rightBound) return false;
        // Aims for the head to sit on the dead zone's edge, not at the centre: head 5 and camera 2
        // give target 3.5.
        target = {std::min(headX - DeadZone, rightBound), position.y};
    } else if (d < -DeadZone) {
        if (position.x < leftBound) return false;
        target = {std::max(headX + DeadZone, leftBound), position.y};
    } else {
        return false;
    }
    return true;
}

} // namespace qt
