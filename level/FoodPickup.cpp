/*
 * Runs the eating of a pickup, whether by the player's head or by the companion. Both paths set
 * isEaten, start the shrink, place the effect, call the kind's Taste and then grow the eater.
 * isEaten blocks a second meal until ResetFood clears it.
 */
#include "level/FoodPickup.h"

#include "core/Common.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "level/EatAnimation.h"
#include "level/PoolEffect.h"
#include "snake/FemaleSnake.h"
#include "snake/MySnake.h"
#include "snake/SnakeSegment.h"

namespace qt {

// ResetFood relies on these values, so it must not run before Start.
void FoodPickup::Start() {
    originalScale = transform()->localScale();
    originalPos = transform()->position();
}

void FoodPickup::ResetFood() {
    isEaten = false;
    transform()->SetLocalScale(originalScale);
    transform()->SetPosition(originalPos);
    // Needed because the eat animation ends by deactivating the object.
    gameObject()->SetActive(true);
}

void FoodPickup::OnTriggerEnter2D(Collider2D* other) {
    GameObject* head = other->gameObject();
    if (head->name != Settings::SnakeHead || isEaten) return;
    Common* common = Common::ForPlay();
    if (!common) return;
    // 1. Into the mouth, with the eat effect.
    isEaten = true;
    StartCoroutine(EatAnimation::Play(gameObject(), head, pace_));
    if (!EatEffect().empty()) PoolEffect::Place(EatEffect(), transform()->position());
    // 2. The snake eats, tastes this kind, grows and swells.
    auto* snake = head->GetComponent<MySnake>();
    if (snake) snake->PlaySnakeEffect();
    Taste(*common, snake);
    if (snake) snake->AddChild();
    if (auto* segment = head->GetComponent<SnakeSegment>()) segment->PunchSegment();
}

void FoodPickup::EatByCompanion(FemaleSnake& companion) {
    Common* common = Common::ForPlay();
    if (isEaten || !common) return;
    isEaten = true;
    StartCoroutine(EatAnimation::Play(gameObject(), companion.gameObject(), pace_));
    if (!EatEffect().empty()) PoolEffect::Place(EatEffect(), transform()->position());
    companion.PlaySnakeEffect();
    // No MySnake is involved here, so every Taste override must cope with a null snake.
    Taste(*common, nullptr);
    companion.AddChild();
    if (companion.segment) companion.segment->PunchSegment();
}

} // namespace qt
