#pragma once
// A tussock: the head walking into it holds the whole snake still until the next tap, which
// only releases it (InputController).

#include "engine/Behaviour.h"

namespace qt {

class TussockController : public Behaviour {
public:
    void OnTriggerEnter2D(Collider2D* other) override;
};

} // namespace qt
