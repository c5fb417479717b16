#pragma once
// Sits on the time-scale keeper's object so the global clocks ("Snake", "Monster") outlive scenes.

#include "engine/Behaviour.h"

namespace qt {

class PersistentClockKeeper : public Behaviour {
public:
    void Awake() override;
};

} // namespace qt
