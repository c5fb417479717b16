/*
 * Gives the snake a helmet when its head touches the pickup: it sets the shared flag in Common,
 * hides the pickup and adds to the shield total in UserData.
 */
#include "level/HelmetController.h"

#include "core/Common.h"
#include "core/Settings.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "level/PoolEffect.h"
#include "presentation/SoundManager.h"
#include "snake/MySnake.h"

namespace qt {

void HelmetController::OnTriggerEnter2D(Collider2D* other) {
    GameObject* head = other->gameObject();
    if (head->name != Settings::SnakeHead) return;
    Common* common = Common::ForPlay();
    // A snake already wearing a helmet leaves the pickup in place and uncounted, to be taken
    // later.
    if (!common || common->isHaveHelmet) return;
    PoolEffect::Place(Settings::ShieldParticleEffectPool, transform()->position());
    if (auto* snake = head->GetComponent<MySnake>()) snake->PlaySnakeEffect();
    common->isHaveHelmet = true;
    gameObject()->SetActive(false);
    UserData& record = UserData::Instance();
    record.SetShieldEat(record.ShieldEat() + 1);
    SoundManager::Instance()->PlaySound(SoundID::GetShield, SoundType::Replace);
}

} // namespace qt
