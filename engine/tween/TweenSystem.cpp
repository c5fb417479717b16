#include "engine/tween/TweenSystem.h"

#include <algorithm>

namespace qt {

TweenSystem::~TweenSystem() {
    for (const TweenPtr& tween : tweens_) tween->Despawn(false);
}

void TweenSystem::AfterUpdate() {
    const TimeState& time = world_.time();
    // Tweens added by callbacks land at the end and wait for the next frame.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The list keeps the tween alive: nothing leaves it before the pass ends, though it may grow.
        Tween* tween = tweens_[i].get();
        if (tween->nested_ || tween->createdFrame_ == time.frameCount) continue;
        tween->Update(tween->unscaled_ ? time.unscaledDeltaTime : time.deltaTime);
    }
    std::erase_if(tweens_, [](const TweenPtr& t) { return !t->active_ || t->nested_; });
}

void TweenSystem::Add(const TweenPtr& tween) {
    tween->createdFrame_ = world_.time().frameCount;
    tweens_.push_back(tween);
}

std::vector<TweenPtr> TweenSystem::ActiveTweens() const {
    std::vector<TweenPtr> out;
    for (const TweenPtr& tween : tweens_)
        if (tween->active_ && !tween->nested_) out.push_back(tween);
    return out;
}

} // namespace qt
