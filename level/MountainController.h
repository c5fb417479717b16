#pragma once
// A mountain: the head touching it raises dust and costs a life.

#include "engine/Behaviour.h"

namespace qt {

class MountainController : public Behaviour {
public:
    void OnTriggerEnter2D(Collider2D* other) override;
};

} // namespace qt
