#pragma once
// A particle effect that plays from its start each time it is taken from the object pool, at the
// place it was put, rather than only on its very first frame.

#include "engine/Behaviour.h"

namespace qt {

class PooledEffect : public Behaviour {
public:
    /// Taken from the pool (or made): play on the next Update, once the taker has placed it.
    void OnEnable() override { replay_ = true; }
    /// Restarts every particle system on the object and below it.
    void Update() override;

private:
    bool replay_ = false;
};

} // namespace qt
