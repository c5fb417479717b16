/*
 * Creates the companion, places it at its burrow and guards the burrow afterwards. Start makes the
 * holder if none exists, then sizes the trigger, finds the pieces and places them, in that order
 * because each placing needs the references. The shared flag isSnakeGoOut drives the rest: once it
 * is set, Update closes the cover after a delay, and a head that enters the trigger costs a life.
 * ResetCompanion undoes the closing and puts the companion back for a new life.
 */
#include "snake/FemaleStartPointController.h"

#include "core/Common.h"
#include "core/Global.h"
#include "core/Settings.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "play/GameManager.h"
#include "snake/FemaleSnake.h"
#include "snake/Heading.h"
#include "snake/SnakeSegment.h"

namespace qt {

float FemaleStartPointController::Angle() const { return Heading::Angle(static_cast<int>(direction)); }

void FemaleStartPointController::ApplyLevelProperties(const LevelProperties& properties) {
    direction = StartPointController::ReadDirection(properties, direction);
    isTurnRight = properties.GetBool("isTurnRight", isTurnRight);
}

void FemaleStartPointController::Start() {
    // The holder is looked up by tag first, so one that already exists is used again instead of a
    // second one being made.
    if (!GameObject::FindWithTag(Settings::FemaleSnakeHolderTag) && !Prefabs::Instantiate(snakeHolderPref, Vector2::zero(), 0))
        Debug::LogError("FemaleStartPoint: no template '" + snakeHolderPref + "'");
    SettingCollider();
    FindSnakeElement();
    ReturnPosition();
    // The side is stored on the companion because its taps read it there; a change to isTurnRight
    // here after Start does not reach it.
    if (auto* companion = snake ? snake->GetComponent<FemaleSnake>() : nullptr) companion->isTurnRight = isTurnRight;
}

void FemaleStartPointController::SettingCollider() {
    auto* box = GetComponent<BoxCollider2D>();
    if (!box) return;
    struct Shape {
        Vector2 offset, size;
    };
    // A strip across the side behind the heading.
    static constexpr Shape Shapes[] = {
        {{0.4f, 0}, {0.2f, 1}},  // Left
        {{-0.4f, 0}, {0.2f, 1}}, // Right
        {{0, -0.4f}, {1, 0.2f}}, // Top
        {{0, 0.4f}, {1, 0.2f}},  // Down
    };
    // The rows must stay in the order of the direction numbers. For Right, the centre at -0.4 and
    // the width of 0.2 cover x from -0.5 to -0.3, over the full height of 1.
    const Shape& shape = Shapes[static_cast<int>(direction)];
    box->SetOffset(shape.offset);
    box->SetSize(shape.size);
}

void FemaleStartPointController::FindSnakeElement() {
    GameObject* holder = GameObject::FindWithTag(Settings::FemaleSnakeHolderTag);
    if (!holder) {
        Debug::LogError("FemaleStartPoint: no object tagged FemaleSnakeHolder");
        return;
    }
    snake = Global::FindChild(holder, FemaleSnake::HeadName);
    midSegment = Global::FindChild(holder, Settings::SnakeMidSegment);
    lastSegment = Global::FindChild(holder, Settings::SnakeLastSegment);
}

void FemaleStartPointController::ReturnPosition() {
    if (!snake || !midSegment || !lastSegment) {
        Debug::LogError("FemaleStartPoint: the companion's head and segments are not found, cannot place them");
        return;
    }
    Transform* head = snake->transform();
    // The angle comes first because up() depends on it. The start point's world position is then
    // written as a local one, which fits only while the holder stands unrotated at the origin, as
    // Start makes it.
    head->SetLocalAngle(Angle());
    head->SetLocalPosition(transform()->position() + head->up() * Settings::SnakeComponentSpace);
    SnakeSegment::LineUpBehind(head, {midSegment.get(), lastSegment.get()});
}

void FemaleStartPointController::ReturnObjectPosition(GameObject* obj) {
    if (!obj) return;
    obj->transform()->SetAngle(Angle());
    obj->transform()->SetPosition(transform()->position());
}

void FemaleStartPointController::ResetCompanion() {
    // Stops a cover still waiting to appear, which would otherwise shut the burrow in the new
    // life. Clearing isClosing_ lets Update close it again, and that happens as soon as
    // isSnakeGoOut is true.
    StopAllCoroutines();
    isClosing_ = false;
    if (GameObject* cover = Global::FindChild(gameObject(), Settings::StartPointCover)) cover->SetActive(false);
    // The chain is cut back before it is placed, since ReturnPosition lines up only the head and
    // the two built-in segments.
    if (auto* companion = snake ? snake->GetComponent<FemaleSnake>() : nullptr) companion->ResetSnake();
    ReturnPosition();
}

void FemaleStartPointController::Update() {
    // The head is placed outside the strip, so it never leaves it: the burrow closes with the
    // player's start point.
    Common* common = Common::ForPlay();
    // isClosing_ keeps this to one coroutine per life; without it a new one would start on each
    // frame after the snakes have left.
    if (common && common->isSnakeGoOut && !isClosing_) {
        isClosing_ = true;
        StartCoroutine(ShowCoverLater());
    }
}

bool FemaleStartPointController::IsHead(const GameObject& object) {
    return object.name == Settings::SnakeHead || object.name == FemaleSnake::HeadName;
}

void FemaleStartPointController::OnTriggerExit2D(Collider2D* other) {
    if (!IsHead(*other->gameObject())) return;
    // The flag is shared, so either head leaving the strip opens the way for the closing.
    if (Common* common = Common::ForPlay()) common->isSnakeGoOut = true;
}

Coroutine FemaleStartPointController::ShowCoverLater() {
    co_await WaitForSeconds(Settings::SnakeGoOutTime);
    if (GameObject* cover = Global::FindChild(gameObject(), Settings::StartPointCover)) cover->SetActive(true);
}

void FemaleStartPointController::OnTriggerEnter2D(Collider2D* other) {
    if (!IsHead(*other->gameObject())) return;
    Common* common = Common::ForPlay();
    // Contacts before the snakes have left are part of the start and cost nothing.
    if (!common || !common->isSnakeGoOut) return;
    Debug::Log("HIT");
    if (GameManager* manager = GameManager::Instance())
        manager->ReduceLife(other->gameObject()); // whichever head came back
    else
        Debug::LogError("FemaleStartPoint: a head came back, but there is no GameManager");
}

} // namespace qt
