#pragma once
// A star fragment: three collected in a life make one star (without the star's score). Each sends
// a small fragment to its HUD slot. Restored when a life is restarted.

#include "engine/Behaviour.h"

#include <string>

namespace qt {

class StarFragmentController : public Behaviour {
public:
    /// Template of the flying fragment effect (a StarFragmentEffect).
    std::string starFragmentEffectPref = "StarFragmentEffect";

    /// Logs an error when the level holds more fragments than NumStarFragmentLimit.
    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;
};

} // namespace qt
