#pragma once
// A star fragment: three collected in a life make one star (without the star's score). Each sends
// a small fragment to its HUD slot. Restored when a life is restarted.

#include "level/StarPickup.h"

namespace qt {

class StarFragmentController : public StarPickup {
public:
    StarFragmentController();

    /// Template of the flying fragment effect (a StarFragmentEffect).
    std::string starFragmentEffectPref = "StarFragmentEffect";

protected:
    const std::string& EffectPref() const override { return starFragmentEffectPref; }
    /// One more fragment; the third makes a star. Its effect flies to the fragment's slot.
    int Collect(Common& common) override;
};

} // namespace qt
