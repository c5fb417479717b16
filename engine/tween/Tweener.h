#pragma once
// A tween of one value from its start (read when the tween starts) to an end value, through a
// getter and a setter. Made by Tweens::To and the TweenExt shortcuts; instantiated for float,
// Vector2 and Color.

#include "engine/tween/Tween.h"

#include <functional>

namespace qt {

/// Animates a value of type T (float, Vector2 or Color).
template <class T>
class Tweener final : public Tween {
public:
    /// Reads the animated value.
    using Getter = std::function<T()>;
    /// Writes the animated value.
    using Setter = std::function<void(T)>;
    /// How far the value travels from start to end; by default end − start (a rotation's shortest
    /// path is a different one).
    using Difference = std::function<T(T start, T end)>;

    /// A tween to `endValue` over `duration` seconds; hand it to Tweens::Add to have it played.
    Tweener(Getter getter, Setter setter, T endValue, float duration, Difference difference = nullptr);

private:
    void Startup() override;
    void ApplyAt(int loop, double position, Step step) override;

    // What each move reads first, next to the base's fields.
    Setter setter_;
    T start_{}; ///< read at startup, like end_ and change_
    T end_{};
    T change_{};
    Getter getter_;
    Difference difference_;
    T endGiven_; ///< the end as given (an offset when relative)
};

} // namespace qt
