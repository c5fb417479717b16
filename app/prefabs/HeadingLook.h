#pragma once
// Turns the pictures of a start or end point to its heading once the level map has set it: the
// start point's arrows point the way the snake leaves, the end point's mouth marker sits on the
// mouth's side and points the way the snake must move to enter.

#include "engine/Behaviour.h"
#include "engine/Object.h"

#include <vector>

namespace qt {

class Transform;

class HeadingLook : public Behaviour {
public:
    /// Turned by the heading's angle (the pictures are drawn for the heading Top).
    std::vector<Ref<Transform>> parts;
    /// How far from the centre, on the heading's side, the parts are placed.
    float offset = 0;

    void Start() override;
};

} // namespace qt
