/*
 * Decides what happens when the player's head touches the level's exit. Update keeps a flag for
 * whether the head faces the mouth and reshapes the trigger by the stars held; OnTriggerEnter2D
 * later reads that stored flag together with the star count to choose between finishing the map
 * and losing a life. The stars and the movement lock live in the shared Common object, and without
 * it the trigger is not reshaped and a contact has no effect.
 */
#include "snake/EndPointController.h"

#include "core/Common.h"
#include "core/Settings.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "play/GameManager.h"
#include "snake/Heading.h"

#include <sstream>

namespace qt {

void EndPointController::CheckDirection(GameObject* head) {
    // Facing the mouth means opposite headings: a mouth on the Right is at 270, so the head must
    // be at 90, moving Left, for a difference of 180.
    const float between = Rotation::Angle(Heading::Angle(static_cast<int>(direction)), head->transform()->angle());
    isSnakeRightDirection = Mathf::Approximately(between, 180);
}

void EndPointController::PlayOpenFX() {
    if (closeFx) closeFx->SetActive(false);
    if (openFx) openFx->SetActive(true);
}

void EndPointController::ResetFX() {
    if (closeFx) closeFx->SetActive(true);
    if (openFx) openFx->SetActive(false);
}

void EndPointController::ApplyLevelProperties(const LevelProperties& properties) {
    // A map without the property reads back the current direction, so the default stays; a number
    // out of range is logged and also leaves it unchanged.
    const int value = properties.GetInt("direction", static_cast<int>(direction));
    if (!Heading::IsValid(value)) {
        Debug::LogError(properties.where() + ": property 'direction' must be 0 to 3, not " + std::to_string(value));
        return;
    }
    direction = static_cast<EndPointDirection>(value);
}

void EndPointController::Update() {
    // 1. Watch the head's heading.
    if (_snake)
        CheckDirection(_snake);
    else
        _snake = GameObject::Find(Settings::SnakeHead);

    // 2. The trigger follows the stars of the life: wide and shifted while closed, a slot when open.
    FitTrigger(*this, trigger_);
}

void EndPointController::FitTrigger(Behaviour& endPoint, Ref<BoxCollider2D>& trigger) {
    Common* common = Common::ForPlay();
    if (!trigger) trigger = endPoint.GetComponent<BoxCollider2D>();
    BoxCollider2D* box = trigger.get();
    if (!common || !box) return;
    const bool open = common->star > 0;
    const Vector2 offset = open ? Vector2{0, 0} : Vector2{0.1f, 0};
    const Vector2 size = open ? Vector2{0.2f, 0.6f} : Vector2{0.5f, 0.6f};
    // Set only on a change: the physics rebuilds the shape each time.
    if (box->offset() != offset) box->SetOffset(offset);
    if (box->size() != size) box->SetSize(size);
}

void EndPointController::OnTriggerEnter2D(Collider2D* other) {
    GameObject* head = other->gameObject();
    // The test is by name, so the companion's head, "FemaleSnakeHead", passes without effect.
    if (head->name != Settings::SnakeHead) return;
    Common* common = Common::ForPlay();
    GameManager* manager = GameManager::Instance();
    if (!common || !manager) return;
    if (common->star <= 0) {
        manager->ReduceLife();
    } else if (isSnakeRightDirection) {
        manager->OnMapCompleted();
        common->isCantMove = true;
    } else {
        std::ostringstream angle;
        angle << Rotation::Angle(head->transform()->angle(), 0);
        Debug::Log("Wrong Direction");
        Debug::Log("Direction:" + angle.str());
        manager->ReduceLife();
    }
}

} // namespace qt
