#pragma once
// A diamond: decoration the head takes away. Not restored on restart.

#include "engine/Behaviour.h"

namespace qt {

class DiamondController : public Behaviour {
public:
    void OnTriggerEnter2D(Collider2D* other) override;
};

} // namespace qt
