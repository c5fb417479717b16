#pragma once
// The switch that turns a rotating gate. Its behaviour comes with the obstacles and monsters; for
// now it only takes the level manager's call.

#include "engine/Behaviour.h"

namespace qt {

class GateCornerRemoteController : public Behaviour {
public:
    /// Ready to turn its gate again; the level manager's restart.
    void ResetRemote();
};

} // namespace qt
