#pragma once
// Punch and shake: a value moves through a list of offsets from its start value, one segment after
// another, and ends exactly on the start value. The ease applies within each segment, as in DOTween.
// Instantiated for float (angles) and Vector2 (positions, scales).

#include "engine/tween/Tween.h"

#include <functional>
#include <vector>

namespace qt {

class TweenRandom;

/// Animates a value of type T through offsets from where it started.
template <class T>
class WaypointTweener final : public Tween {
public:
    /// Reads the animated value.
    using Getter = std::function<T()>;
    /// Writes the animated value.
    using Setter = std::function<void(T)>;

    /// Offsets from the start value and the seconds to reach each; the last offset is zero.
    struct Path {
        std::vector<T> offsets;
        std::vector<double> durations;
    };

    /// A punch: out to `direction`, back past the start by `elasticity` (0..1) of it, and so on,
    /// `vibrato` swings a second, each smaller than the last.
    static Path Punch(T direction, float duration, int vibrato, float elasticity);
    /// A shake: `vibrato` random offsets a second within `strength`, each roughly opposite the last
    /// (`randomness` degrees off); with fadeOut they shrink towards the end.
    static Path Shake(T strength, float duration, int vibrato, float randomness, bool fadeOut, TweenRandom& random);

    /// A tween through `path` over `duration` seconds; hand it to Tweens::Add to have it played.
    WaypointTweener(Getter getter, Setter setter, Path path, float duration);

private:
    void Startup() override;
    void ApplyAt(int loop, double position, Step step) override;

    Getter getter_;
    Setter setter_;
    Path path_;
    T start_{}; ///< read at startup
};

} // namespace qt
