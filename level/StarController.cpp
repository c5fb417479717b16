#include "level/StarController.h"

#include "core/Common.h"
#include "core/Settings.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/physics/Collider2D.h"
#include "level/StarEffect.h"
#include "presentation/SoundManager.h"
#include "snake/MySnake.h"

namespace qt {

void StarController::Start() {
    if (GameObject::FindGameObjectsWithTag(Settings::StarTag).size() > Settings::NumStarLimit)
        Debug::LogError(" Only have 3 stars on map");
}

void StarController::OnTriggerEnter2D(Collider2D* other) {
    GameObject* head = other->gameObject();
    if (head->name != Settings::SnakeHead) return;
    Common* common = Common::ShareInstance();
    if (!common) return;
    if (auto* snake = head->GetComponent<MySnake>()) snake->PlaySnakeEffect();
    common->star += 1;
    if (GameObject* effect = Prefabs::Instantiate(starEffectPref, transform()->position(), 0))
        if (auto* flight = effect->GetComponent<StarEffect>()) flight->starIndex = common->star;
    common->score += Settings::StarScore;
    gameObject()->SetActive(false);
    SoundManager::Instance()->PlaySound(SoundID::GetStar, SoundType::Replace);
}

} // namespace qt
