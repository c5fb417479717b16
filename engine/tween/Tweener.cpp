/*
 * Carries one value from start to end: Startup fixes both ends and the change between them, and
 * ApplyAt turns a loop and a position into one setter call.
 */
#include "engine/tween/Tweener.h"

#include "engine/tween/TweenMath.h"

namespace qt {

template <class T>
Tweener<T>::Tweener(Getter getter, Setter setter, T endValue, float duration, Difference difference)
    : Tween(ValidSeconds("duration", duration), Ease::OutQuad), setter_(std::move(setter)),
      getter_(std::move(getter)), difference_(std::move(difference)), endGiven_(endValue) {}

template <class T>
void Tweener<T>::Startup() {
    if (!TargetAlive()) return;
    start_ = getter_();
    // From a start of 2, a given end of 3 means 5 when relative and 3 otherwise.
    end_ = relative_ ? TweenMath::Add(start_, endGiven_) : endGiven_;
    change_ = difference_ ? difference_(start_, end_) : TweenMath::Subtract(end_, start_);
}

template <class T>
void Tweener<T>::ApplyAt(int loop, double position, Step) {
    if (!TargetAlive()) return;
    T from = start_;
    T to = end_;
    if (loopType_ == LoopType::Incremental && loop > 0) {
        // For a tween from 0 to 10, loop 2 runs from 20 to 30.
        T shift = TweenMath::Scale(change_, static_cast<float>(loop));
        from = TweenMath::Add(from, shift);
        to = TweenMath::Add(to, shift);
    }
    // The ends are set as they are, so no rounding of the interpolation shows there; Back eases
    // go beyond them on the way.
    const float share = EasedFraction(LoopPosition(loop, position));
    if (share == 0)
        setter_(from);
    else if (share == 1)
        setter_(to);
    else
        setter_(TweenMath::Add(from, TweenMath::Scale(change_, share)));
}

// The members are defined in this source file, so a value type not listed here would fail to link.
template class Tweener<float>;
template class Tweener<Vector2>;
template class Tweener<Color>;

} // namespace qt
