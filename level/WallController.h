#pragma once
// A wall (or water) cell: the head touching it shows the hit effect of the chapter — dust up to
// level 50, a splash above — and costs a life.

#include "engine/Behaviour.h"

namespace qt {

class WallController : public Behaviour {
public:
    void OnTriggerEnter2D(Collider2D* other) override;
};

} // namespace qt
