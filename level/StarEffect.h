#pragma once
// The effect a collected star sends to its HUD star slot ("StarUI1" to "StarUI3"); on arrival the
// slot shows the filled star.

#include "level/HudFlightEffect.h"
#include "engine/render/Sprite.h"

#include <memory>

namespace qt {

class StarEffect : public HudFlightEffect {
public:
    /// The filled star shown in the slot on arrival.
    std::shared_ptr<Sprite> starSprite;

protected:
    const char* SlotName(int index) const override;
    void Arrive(GameObject* slot) override;
};

} // namespace qt
