#pragma once
// Marks the swinging bar of a rotating gate in a scene. No logic of its own.

#include "engine/Behaviour.h"

namespace qt {

class Gate : public Behaviour {};

} // namespace qt
