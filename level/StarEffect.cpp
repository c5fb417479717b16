/*
 * Chooses the HUD slot by star count, with counts other than 1 and 2 going to the third, and fills
 * it on arrival.
 */
#include "level/StarEffect.h"

#include "core/Settings.h"
#include "level/PoolEffect.h"
#include "play/HudSlot.h"

namespace qt {

const char* StarEffect::SlotName(int index) const {
    return index == 1 ? Settings::StarUI1 : index == 2 ? Settings::StarUI2 : Settings::StarUI3;
}

void StarEffect::Arrive(GameObject* slot) {
    HudSlot::SetSprite(slot, starSprite);
    PoolEffect::Place(Settings::StarParticleEffectPool, HudSlot::WorldPoint(slot));
}

} // namespace qt
