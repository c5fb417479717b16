#pragma once
// Marks the touch area of a gate's switch in a scene. No logic of its own.

#include "engine/Behaviour.h"

namespace qt {

class Trigger : public Behaviour {};

} // namespace qt
