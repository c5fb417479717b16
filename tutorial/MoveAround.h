#pragma once
// The how-to-play drawing: a little snake runs clockwise round a 3 by 2 rectangle, its body
// following the head, while a hand taps before every turn.

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace qt {

class Animator;
class Transform;

class MoveAround : public Behaviour {
public:
    static constexpr const char* HandTap = "HandTap";

    Ref<Transform> head, than0, than1, than2;
    Ref<Animator> handTap;
    /// The four steps of the loop and the turn before each, in world units and degrees.
    Vector2 top{0, 2}, right{3, 0}, bot{0, -2}, left{-3, 0};
    float rotate = -90;

    void Start() override;

private:
    void Loop(Transform* part, bool isHead);
    Vector2 Units(Vector2 worldUnits) const;
    void Tap();
};

} // namespace qt
