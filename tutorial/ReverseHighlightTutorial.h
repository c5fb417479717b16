#pragma once
// The zone of "Tutorial2" where the reverse food is pointed out.

#include "engine/Behaviour.h"

namespace qt {

class ReverseHighlightTutorial : public Behaviour {
public:
    bool isShowed = false;
    void OnTriggerEnter2D(Collider2D* other) override;
};

} // namespace qt
