/*
 * Settles a contact with the snake's head by the run's isHaveHelmet flag: without it the hit goes
 * to ObstacleHit, with it the rock switches itself off, leaves a pooled effect and takes the
 * helmet. The type read from the level map decides only which effect appears. The rock is
 * deactivated rather than destroyed, so the same object can be switched on again.
 */
#include "level/RockController.h"

#include "core/Common.h"
#include "core/Settings.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "level/ObstacleHit.h"
#include "level/PoolEffect.h"
#include "presentation/SoundManager.h"
#include "snake/MySnake.h"

namespace qt {

const char* RockController::BreakEffectPool(RockTypeChapter type) {
    switch (type) {
    case RockTypeChapter::Chapter1Small: return Settings::Lv1BreakingRockEffectSmallPool;
    case RockTypeChapter::Chapter1Big: return Settings::Lv1BreakingRockEffectBigPool;
    case RockTypeChapter::Chapter2Small: return Settings::Lv2BreakingRockEffectSmallPool;
    case RockTypeChapter::Chapter2Big: return Settings::Lv2BreakingRockEffectBigPool;
    }
    // Reached only by a value outside the four enumerators, which ApplyLevelProperties refuses to
    // store.
    return Settings::Lv1BreakingRockEffectSmallPool;
}

void RockController::ApplyLevelProperties(const LevelProperties& properties) {
    const int value = properties.GetInt("type", static_cast<int>(type));
    if (value < 0 || value > 3) {
        Debug::LogError(properties.where() + ": rock 'type' must be 0 to 3, not " + std::to_string(value) +
                        "; keeping " + std::to_string(static_cast<int>(type)));
        return;
    }
    type = static_cast<RockTypeChapter>(value);
}

void RockController::OnTriggerEnter2D(Collider2D* other) {
    GameObject* head = other->gameObject();
    if (head->name != Settings::SnakeHead) return;
    Common* common = Common::ForPlay();
    // Without run state there is no telling whether a helmet is worn, so the contact has no
    // effect.
    if (!common) return;
    // 1. Without a helmet the rock kills.
    if (!common->isHaveHelmet) {
        ObstacleHit::ReduceLife("Rock '" + name() + "'");
        return;
    }
    // 2. The helmet breaks the rock and is used up.
    gameObject()->SetActive(false);
    PoolEffect::Place(BreakEffectPool(type), transform()->position());
    if (auto* snake = head->GetComponent<MySnake>()) snake->DestroyHelmet();
    SoundManager::Instance()->PlaySound(SoundID::BreakShield, SoundType::Replace);
}

} // namespace qt
