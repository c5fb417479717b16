#pragma once
// The effect a collected star fragment sends to its HUD fragment slot ("StarFragmentUI1" to
// "StarFragmentUI3"); on arrival the slot shows the fragment, and the third one merges the three
// into a star (GameManager::CompileStarFragment).

#include "level/HudFlightEffect.h"

namespace qt {

class StarFragmentEffect : public HudFlightEffect {
protected:
    const char* SlotName(int index) const override;
    void Arrive(GameObject* slot) override;
};

} // namespace qt
