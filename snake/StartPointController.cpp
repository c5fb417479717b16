/*
 * Places the snake at the start of a life and makes the start point deadly once the head has left
 * it. FindSnakeElement must succeed before ReturnPosition can place anything, and a level's
 * direction has to be applied before then to count. After that the triggers take over: the head's
 * exit sets isSnakeGoOut in Common, and a later entry with that flag set costs a life.
 */
#include "snake/StartPointController.h"

#include "core/Common.h"
#include "core/Global.h"
#include "core/Settings.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "play/GameManager.h"
#include "snake/Heading.h"
#include "snake/SnakeSegment.h"
#include "tutorial/GameManagerTutorial.h"

namespace qt {

void StartPointController::FindSnakeElement() {
    GameObject* holder = GameObject::FindWithTag(Settings::SnakeHolderTag);
    if (!holder) {
        Debug::LogError("StartPoint: no object tagged SnakeHolder");
        return;
    }
    snake = Global::FindChild(holder, Settings::SnakeHead);
    midSegment = Global::FindChild(holder, Settings::SnakeMidSegment);
    lastSegment = Global::FindChild(holder, Settings::SnakeLastSegment);
}

void StartPointController::ReturnPosition() {
    if (!snake || !midSegment || !lastSegment) {
        Debug::LogError("StartPoint: the snake's head and segments are not found, cannot place them");
        return;
    }
    // 1-2. The head turned to the heading, one cell out from the start point's centre.
    Transform* head = snake->transform();
    // The angle comes first, because head->up() on the next line depends on it. Facing up from a
    // start point at (2, 1), the head goes to (2, 1.3), the middle segment to (2, 1) and the last
    // to (2, 0.7).
    head->SetLocalAngle(Heading::Angle(static_cast<int>(direction)));
    head->SetLocalPosition(transform()->position() + head->up() * Settings::SnakeComponentSpace);
    // 3-4. Each built-in segment 0.3 behind the part ahead of it.
    SnakeSegment::LineUpBehind(head, {midSegment.get(), lastSegment.get()});
}

StartPointDirection StartPointController::ReadDirection(const LevelProperties& properties, StartPointDirection fallback) {
    const int value = properties.GetInt("direction", static_cast<int>(fallback));
    if (!Heading::IsValid(value)) {
        Debug::LogError(properties.where() + ": property 'direction' must be 0 to 3, not " + std::to_string(value));
        return fallback;
    }
    return static_cast<StartPointDirection>(value);
}

void StartPointController::ApplyLevelProperties(const LevelProperties& properties) {
    // The present direction is the fallback, so an invalid value such as 5 is logged and changes
    // nothing.
    direction = ReadDirection(properties, direction);
}

void StartPointController::OnTriggerExit2D(Collider2D* other) {
    if (other->gameObject()->name != Settings::SnakeHead) return;
    Common* common = Common::ForPlay();
    if (!common) return;
    common->isSnakeGoOut = true;
    StartCoroutine(ShowCoverLater());
}

Coroutine StartPointController::ShowCoverLater() {
    co_await WaitForSeconds(Settings::SnakeGoOutTime);
    // The cover is looked up after the wait, and a start point without one is left as it is.
    if (GameObject* cover = Global::FindChild(gameObject(), Settings::StartPointCover)) cover->SetActive(true);
}

void StartPointController::OnTriggerEnter2D(Collider2D* other) {
    if (other->gameObject()->name != Settings::SnakeHead) return;
    Common* common = Common::ForPlay();
    // The head also touches this trigger while the snake is being placed and starts off, so an
    // entry before the first exit must not count as a death.
    if (!common || !common->isSnakeGoOut) return;
    // The one word the logs have always shown for this death.
    Debug::Log("HIT");
    if (common->isFreeStyleTutorial) {
        if (GameManagerTutorial* tutorial = GameManagerTutorial::Instance()) tutorial->ReduceLife();
    } else if (GameManager* manager = GameManager::Instance())
        manager->ReduceLife();
    else
        Debug::LogError("StartPoint: the head came back, but there is no GameManager");
}

} // namespace qt
