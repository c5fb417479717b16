#pragma once
// A star: the head touching it scores 10000 and raises the stars of the life (one star held opens
// the end point); a small star flies to its HUD slot. Restored when a life is restarted.

#include "engine/Behaviour.h"

#include <string>

namespace qt {

class StarController : public Behaviour {
public:
    /// Template of the flying star effect (a StarEffect).
    std::string starEffectPref = "StarEffect";

    /// Logs an error when the level holds more stars than NumStarLimit.
    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;
};

} // namespace qt
