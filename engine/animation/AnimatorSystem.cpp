/*
 * Advances the registered animators once per frame and keeps their list stable while that pass
 * runs. A removal during the pass leaves a null in the slot; the loop skips it and the end of the
 * pass sweeps it out, so no index shifts under the loop.
 */
#include "engine/animation/AnimatorSystem.h"

#include "engine/animation/Animator.h"

#include <algorithm>

namespace qt {

void AnimatorSystem::AfterUpdate() {
    const TimeState& t = world_.time();
    passing_ = true;
    // Animators enabled during the pass wait for the next frame.
    const std::size_t count = animators_.size();
    // Indexed rather than iterated, because Add may push_back and reallocate the vector while
    // Advance runs.
    for (std::size_t i = 0; i < count; ++i) {
        Animator* animator = animators_[i];
        if (!animator) continue;
        animator->Advance(animator->updateMode == Animator::UpdateMode::UnscaledTime ? t.unscaledDeltaTime
                                                                                       : t.deltaTime);
    }
    passing_ = false;
    std::erase(animators_, nullptr);
}

void AnimatorSystem::Add(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) animators_.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
    auto it = std::find(animators_.begin(), animators_.end(), &animator);
    if (it == animators_.end()) return;
    if (passing_)
        *it = nullptr;
    else
        animators_.erase(it);
}

int AnimatorSystem::count() const {
    return static_cast<int>(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

} // namespace qt
