#pragma once
// The look of a monster: shows the sprite frame of its animator's state from the monsters' sheet,
// and runs the animation at its timeline's scale, so a frozen monster's legs and wings stand still
// too. For the walker it also tells the animator whether the monster moved this frame.

#include "engine/Behaviour.h"
#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSheet.h"
#include "engine/timescale/Timeline.h"

#include <memory>
#include <string>

namespace qt {

class MonsterLook : public Behaviour {
public:
    /// Sheet of the frames named by the animator's states.
    std::shared_ptr<SpriteSheet> sheet;
    Ref<Animator> animator;
    Ref<SpriteRenderer> renderer;
    Ref<Timeline> timeline;
    /// A bool of the animator set to whether the monster's position changed this frame; empty: none.
    std::string movingBool;

    void Start() override;
    /// After the frame's moves and animation update: the frame, the speed, the moving flag.
    void LateUpdate() override;

private:
    std::string shownFrame_;
    Vector2 lastPosition_;
};

} // namespace qt
