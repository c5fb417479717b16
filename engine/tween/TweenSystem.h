#pragma once
// Runs every tween of a world once a frame, after Update and the routines: normal tweens by
// Time.deltaTime, unscaled ones by Time.unscaledDeltaTime. world.System<TweenSystem>() makes it on
// first use; Tweens and TweenExt add to it.

#include "engine/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRandom.h"

#include <vector>

namespace qt {

/// The world's tween runner; owns the tweens that are not in a sequence.
class TweenSystem final : public WorldSystem {
public:
    /// Its place in the frame loop.
    static constexpr SystemOrder order = SystemOrder::TweenSystem;
    /// Made by world.System<TweenSystem>().
    explicit TweenSystem(World& world) : world_(world) {}
    /// Tweens still alive when the world ends are killed without callbacks.
    ~TweenSystem() override;

    /// Advances every tween made before this frame, then drops the dead ones.
    void AfterUpdate() override;
    /// Takes a new tween; it starts to advance on the next frame.
    void Add(const TweenPtr& tween);
    /// The live tweens that are not in a sequence (a copy, safe while callbacks add and kill).
    std::vector<TweenPtr> ActiveTweens() const;
    /// The generator of shake offsets.
    TweenRandom& random() { return random_; }

private:
    World& world_;
    std::vector<TweenPtr> tweens_;
    TweenRandom random_;
};

} // namespace qt
