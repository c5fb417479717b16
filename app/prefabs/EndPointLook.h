#pragma once
// The end point's mouth marker: a chevron on the mouth's side, pointing the way the snake must
// move to enter. Placed once the level map has set the end point's direction.

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace qt {

class GameObject;

class EndPointLook : public Behaviour {
public:
    Ref<GameObject> marker;

    void Start() override;
};

} // namespace qt
