#pragma once
// A rotating gate. Its behaviour comes with the obstacles and monsters; for now it only takes the
// level manager's call.

#include "engine/Behaviour.h"

namespace qt {

class GateCornerController : public Behaviour {
public:
    /// Back to its original rotation; the level manager's restart.
    void ResetGate();
};

} // namespace qt
