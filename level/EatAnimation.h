#pragma once
// How food and reverse food vanish into the snake's mouth: each frame the pickup shrinks towards
// zero and moves towards a point 0.2 in front of the head, by linear interpolation with
// `factor` x the engine's fixed step; it is deactivated once its scale is zero or the snake dies.

#include "engine/Coroutine.h"
#include "engine/Object.h"

namespace qt {

class GameObject;

struct EatAnimation {
    /// The routine; start it on the pickup's behaviour.
    static Coroutine Play(Ref<GameObject> pickup, Ref<GameObject> head, float factor);
};

} // namespace qt
