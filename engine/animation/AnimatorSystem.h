#pragma once
// Advances every enabled Animator once per frame, after Update and the routines (the place where
// Unity evaluates its animators), in the order the animators were enabled.

#include "engine/World.h"

#include <vector>

namespace qt {

class Animator;

/// Created on first use by the first enabled Animator: `world.System<AnimatorSystem>()`.
class AnimatorSystem final : public WorldSystem {
public:
    /// Its place in the frame loop.
    static constexpr SystemOrder order = SystemOrder::AnimatorSystem;
    explicit AnimatorSystem(World& world) : world_(world) {}

    void AfterUpdate() override;

    /// Called by Animator::OnEnable / OnDisable.
    void Add(Animator& animator);
    void Remove(Animator& animator);

    /// Enabled animators.
    int count() const;

private:
    World& world_;
    std::vector<Animator*> animators_; // null where removed during a pass
    bool passing_ = false;
};

} // namespace qt
