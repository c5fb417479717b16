#pragma once
// One gate of a teleport pair. Its behaviour comes with the obstacles and monsters; for now it
// only takes the level manager's call.

#include "engine/Behaviour.h"

namespace qt {

class TeleportController : public Behaviour {
public:
    /// Switches the teleport's particle effect off.
    void DisableEffect();
};

} // namespace qt
