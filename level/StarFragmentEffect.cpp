/*
 * Guides a collected fragment to its HUD slot, lights the slot on arrival and starts the merge
 * after the third.
 */
#include "level/StarFragmentEffect.h"

#include "core/Settings.h"
#include "level/PoolEffect.h"
#include "play/GameManager.h"
#include "play/HudSlot.h"

namespace qt {

const char* StarFragmentEffect::SlotName(int index) const {
    return index == 1 ? Settings::StarFragmentUI1 : index == 2 ? Settings::StarFragmentUI2 : Settings::StarFragmentUI3;
}

void StarFragmentEffect::Arrive(GameObject* slot) {
    HudSlot::SetImageEnabled(slot, true);
    PoolEffect::Place(Settings::StarFragmentParticleEffectPool, HudSlot::WorldPoint(slot));
    // The run's fragment counter is already back at 0 here, so the index tells the third.
    if (starIndex == 3)
        if (GameManager* manager = GameManager::Instance()) manager->CompileStarFragment();
}

} // namespace qt
