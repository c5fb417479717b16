#include "level/FoodController.h"

#include "core/Common.h"
#include "core/Settings.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "level/EatAnimation.h"
#include "level/PoolEffect.h"
#include "presentation/SoundManager.h"
#include "snake/MySnake.h"
#include "snake/SnakeSegment.h"

namespace qt {

void FoodController::Start() {
    originalScale = transform()->localScale();
    originalPos = transform()->position();
}

void FoodController::ResetFood() {
    isEaten = false;
    transform()->SetLocalScale(originalScale);
    transform()->SetPosition(originalPos);
    gameObject()->SetActive(true);
}

void FoodController::OnTriggerEnter2D(Collider2D* other) {
    GameObject* head = other->gameObject();
    if (head->name != Settings::SnakeHead || isEaten) return;
    Common* common = Common::ShareInstance();
    if (!common) return;
    // 1. Into the mouth, with the eat effect.
    isEaten = true;
    StartCoroutine(EatAnimation::Play(gameObject(), head, 2));
    if (!foodEffect.empty()) PoolEffect::Place(foodEffect, transform()->position());
    // 2. The snake eats, grows and swells.
    if (auto* snake = head->GetComponent<MySnake>()) {
        snake->PlaySnakeEffect();
        snake->AddChild();
    }
    if (auto* segment = head->GetComponent<SnakeSegment>()) segment->PunchSegment();
    // 3. Score and statistics.
    common->score += Settings::FoodScore;
    common->foodEat += 1;
    UserData& record = UserData::Instance();
    record.SetFoodEat(record.FoodEat() + 1);
    SoundManager::Instance()->PlaySound(SoundID::GetFood, SoundType::Replace);
}

} // namespace qt
