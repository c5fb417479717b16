#pragma once
// A helmet: a shield against one rock hit. Picked up only while no helmet is worn; restored when a
// life is restarted.

#include "engine/Behaviour.h"

namespace qt {

class HelmetController : public Behaviour {
public:
    void OnTriggerEnter2D(Collider2D* other) override;
};

} // namespace qt
