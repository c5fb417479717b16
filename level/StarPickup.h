#pragma once
// What a star and a star fragment share: a level holding more of them than allowed says so when
// one starts; the head touching one shows it ate, counts it in the life, sends a small copy flying
// to its HUD slot, plays GetStar, and the pickup goes until the restart.

#include "engine/Behaviour.h"

#include <cstddef>
#include <string>

namespace qt {

class Common;

class StarPickup : public Behaviour {
public:
    /// Logs the limit's error when the level holds more objects of this kind than it allows.
    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;

protected:
    /// The tag of this kind, how many a level may hold, and the error beyond that.
    StarPickup(const char* tag, std::size_t limit, const char* tooMany) : tag_(tag), limit_(limit), tooMany_(tooMany) {}
    /// Template of the flying effect (a HudFlightEffect).
    virtual const std::string& EffectPref() const = 0;
    /// Counts the pickup in the run state; returns the HUD slot (1 to 3) its effect flies to.
    virtual int Collect(Common& common) = 0;

private:
    const char* tag_;
    std::size_t limit_;
    const char* tooMany_;
};

} // namespace qt
