/*
 * Builds the offsets and segment times of a punch or shake, then plays them relative to a value
 * read at startup. Punch and Shake only compute a Path; the caller passes it to the constructor
 * with the same duration, so that the segment times fill the tween. Startup has to run before
 * ApplyAt, which adds the eased offset to start_ and hands the sum to the setter.
 */
#include "engine/tween/WaypointTweener.h"

#include "engine/Math.h"
#include "engine/tween/TweenMath.h"
#include "engine/tween/TweenRandom.h"

#include <algorithm>

namespace qt {

namespace {
/// The number of segments DOTween gives a punch or shake: vibrato per second, at least two.
int SegmentCount(int vibrato, float duration) { return std::max(2, static_cast<int>(vibrato * duration)); }

/// Segment times that grow (i + 1) / count when `growing`, else equal, scaled to sum to duration.
std::vector<double> SegmentDurations(int count, float duration, bool growing) {
    std::vector<double> durations(count);
    double sum = 0;
    for (int i = 0; i < count; ++i) {
        durations[i] = growing ? duration * (i + 1.0) / count : static_cast<double>(duration) / count;
        sum += durations[i];
    }
    // Scales the times to fill the duration: growing, with count 4 over 1 second, they start as
    // 0.25, 0.5, 0.75 and 1, sum to 2.5, and become 0.1, 0.2, 0.3 and 0.4.
    if (sum > 0)
        for (double& d : durations) d *= duration / sum;
    return durations;
}
} // namespace

template <class T>
typename WaypointTweener<T>::Path WaypointTweener<T>::Punch(T direction, float duration, int vibrato, float elasticity) {
    elasticity = Mathf::Clamp01(elasticity);
    const int count = SegmentCount(vibrato, duration);
    float strength = TweenMath::Magnitude(direction);
    const float decay = strength / count;
    Path path{std::vector<T>(count), SegmentDurations(count, duration, true)};
    // Stops before the last entry, which stays zero and brings the value home. A float punch of 10
    // with count 4 and elasticity 0.5 has a decay of 2.5 and offsets 10, -3.75, 5 and 0.
    for (int i = 0; i < count - 1; ++i) {
        if (i == 0)
            path.offsets[i] = direction;
        else if (i % 2 != 0)
            path.offsets[i] = TweenMath::Scale(TweenMath::ClampMagnitude(direction, strength * elasticity), -1);
        else
            path.offsets[i] = TweenMath::ClampMagnitude(direction, strength);
        strength -= decay;
    }
    return path;
}

template <class T>
typename WaypointTweener<T>::Path WaypointTweener<T>::Shake(T strength, float duration, int vibrato, float randomness,
                                                            bool fadeOut, TweenRandom& random) {
    const int count = SegmentCount(vibrato, duration);
    Path path{std::vector<T>(count), SegmentDurations(count, duration, fadeOut)};
    float angle = random.Range(0, 360);
    for (int i = 0; i < count - 1; ++i) {
        if (i > 0) angle = angle - 180 + random.Range(-randomness, randomness);
        // With count 4 the fades are 1, 0.75 and 0.5, before the final zero offset.
        const float fade = fadeOut ? 1.0f - static_cast<float>(i) / count : 1.0f;
        path.offsets[i] = TweenMath::Scale(TweenMath::FromAngle(strength, angle), fade);
    }
    return path;
}

template <class T>
WaypointTweener<T>::WaypointTweener(Getter getter, Setter setter, Path path, float duration)
    : Tween(ValidSeconds("duration", duration), Ease::OutQuad), getter_(std::move(getter)), setter_(std::move(setter)),
      path_(std::move(path)) {}

template <class T>
void WaypointTweener<T>::Startup() {
    if (TargetAlive()) start_ = getter_();
}

template <class T>
void WaypointTweener<T>::ApplyAt(int loop, double position, Step) {
    if (!TargetAlive() || path_.offsets.empty()) return;
    double time = LoopPosition(loop, position);
    T from{};
    for (std::size_t i = 0; i < path_.offsets.size(); ++i) {
        const double length = path_.durations[i];
        // The last segment takes whatever time is left, so rounding in the summed durations cannot
        // run off the end without a write.
        if (time > length && i + 1 < path_.offsets.size()) {
            time -= length;
            from = path_.offsets[i];
            continue;
        }
        const T to = path_.offsets[i];
        // A segment of zero length counts as finished, which avoids a division by zero.
        const float share = length > 0 ? EaseValue(ease_, static_cast<float>(time / length)) : 1.0f;
        // Adding the exact offset at a segment's end keeps the last step exactly on the start.
        const T offset = share == 1 ? to : TweenMath::Add(from, TweenMath::Scale(TweenMath::Subtract(to, from), share));
        setter_(TweenMath::Add(start_, offset));
        return;
    }
}

// The template bodies live in this source file, so another T needs its own line here to link.
template class WaypointTweener<float>;
template class WaypointTweener<Vector2>;

} // namespace qt
