/*
 * Handles the head's touch for both kinds of pickup; the subclass supplies the counting and the
 * effect template.
 */
#include "level/StarPickup.h"

#include "core/Common.h"
#include "core/Settings.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/physics/Collider2D.h"
#include "level/HudFlightEffect.h"
#include "presentation/SoundManager.h"
#include "snake/MySnake.h"

namespace qt {

void StarPickup::Start() {
    if (GameObject::FindGameObjectsWithTag(tag_).size() > limit_) Debug::LogError(tooMany_);
}

void StarPickup::OnTriggerEnter2D(Collider2D* other) {
    GameObject* head = other->gameObject();
    if (head->name != Settings::SnakeHead) return;
    // Without a run state nothing is counted and the pickup stays on the map.
    Common* common = Common::ForPlay();
    if (!common) return;
    if (auto* snake = head->GetComponent<MySnake>()) snake->PlaySnakeEffect();
    // Counting comes first because it yields the slot number, which the new effect needs to find
    // its way.
    const int slot = Collect(*common);
    if (GameObject* effect = Prefabs::Instantiate(EffectPref(), transform()->position(), 0))
        if (auto* flight = effect->GetComponent<HudFlightEffect>()) flight->starIndex = slot;
    gameObject()->SetActive(false);
    SoundManager::Instance()->PlaySound(SoundID::GetStar, SoundType::Replace);
}

} // namespace qt
