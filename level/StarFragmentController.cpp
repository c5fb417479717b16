#include "level/StarFragmentController.h"

#include "core/Common.h"
#include "core/Settings.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/physics/Collider2D.h"
#include "level/StarFragmentEffect.h"
#include "presentation/SoundManager.h"
#include "snake/MySnake.h"

namespace qt {

void StarFragmentController::Start() {
    if (GameObject::FindGameObjectsWithTag(Settings::StarFragmentTag).size() > Settings::NumStarFragmentLimit)
        Debug::LogError(" Only have 9 star fragments on map");
}

void StarFragmentController::OnTriggerEnter2D(Collider2D* other) {
    GameObject* head = other->gameObject();
    if (head->name != Settings::SnakeHead) return;
    Common* common = Common::ShareInstance();
    if (!common) return;
    if (auto* snake = head->GetComponent<MySnake>()) snake->PlaySnakeEffect();
    common->starfragments += 1;
    if (GameObject* effect = Prefabs::Instantiate(starFragmentEffectPref, transform()->position(), 0))
        if (auto* flight = effect->GetComponent<StarFragmentEffect>()) flight->starIndex = common->starfragments;
    // The third fragment makes a star at once; its merge on the HUD follows when its effect arrives.
    if (common->starfragments >= 3) {
        common->starfragments = 0;
        common->star += 1;
    }
    SoundManager::Instance()->PlaySound(SoundID::GetStar, SoundType::Replace);
    gameObject()->SetActive(false);
}

} // namespace qt
