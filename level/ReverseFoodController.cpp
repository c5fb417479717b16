#include "level/ReverseFoodController.h"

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

void ReverseFoodController::Start() {
    originalPos = transform()->position();
    originalScale = transform()->localScale();
}

void ReverseFoodController::ResetFood() {
    isEaten = false;
    transform()->SetLocalScale(originalScale);
    transform()->SetPosition(originalPos);
    gameObject()->SetActive(true);
}

void ReverseFoodController::OnTriggerEnter2D(Collider2D* other) {
    GameObject* head = other->gameObject();
    if (head->name != Settings::SnakeHead || isEaten) return;
    Common* common = Common::ShareInstance();
    if (!common) return;
    // 1. Into the mouth, twice as fast as food, with the eat effect.
    isEaten = true;
    StartCoroutine(EatAnimation::Play(gameObject(), head, 4));
    if (!reverseFoodEffect.empty()) PoolEffect::Place(reverseFoodEffect, transform()->position());
    // 2. The snake eats, the turning sense flips and is shown, the snake grows and swells.
    auto* snake = head->GetComponent<MySnake>();
    if (snake) snake->PlaySnakeEffect();
    common->isTurnRight = !common->isTurnRight;
    if (snake) {
        snake->ShowDirection();
        snake->AddChild();
    }
    if (auto* segment = head->GetComponent<SnakeSegment>()) segment->PunchSegment();
    // 3. Score and statistics.
    common->score += Settings::ReverseFoodScore;
    UserData& record = UserData::Instance();
    record.SetReverseFoodEat(record.ReverseFoodEat() + 1);
    SoundManager::Instance()->PlaySound(SoundID::GetRevert, SoundType::Replace);
}

} // namespace qt
