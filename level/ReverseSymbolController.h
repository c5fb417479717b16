#pragma once
// A turning sign in the level that shows the reversed turning sense: it spins 5 degrees a frame
// and its sprite is visible exactly while taps turn the snake left.

#include "engine/Behaviour.h"

namespace qt {

class ReverseSymbolController : public Behaviour {
public:
    void Update() override;
};

} // namespace qt
