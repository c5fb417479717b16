#pragma once
// A star: the head touching it scores 10000 and raises the stars of the life (one star held opens
// the end point); a small star flies to its HUD slot. Restored when a life is restarted.

#include "level/StarPickup.h"

namespace qt {

class StarController : public StarPickup {
public:
    StarController();

    /// Template of the flying star effect (a StarEffect).
    std::string starEffectPref = "StarEffect";

protected:
    const std::string& EffectPref() const override { return starEffectPref; }
    /// One more star and StarScore; its effect flies to the slot of the new count.
    int Collect(Common& common) override;
};

} // namespace qt
