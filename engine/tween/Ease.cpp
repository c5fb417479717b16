/*
 * Maps a tween's progress to its eased share through closed formulas, one per curve. EaseValue
 * settles the ends first, so the formulas see only values strictly between 0 and 1. The Back and
 * OutElastic curves leave the range 0 to 1 on the way, so callers must accept such shares.
 */
#include "engine/tween/Ease.h"

#include "engine/Math.h"

#include <cmath>

namespace qt {

namespace {
constexpr float kOvershoot = 1.70158f;
constexpr float kHalfPi = Mathf::PI / 2;

// Four parabolas joined end to end, each shifted to its own low point. At t = 0.5 the second
// applies: t becomes about -0.045 and the result about 0.766.
float OutBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
} // namespace

float EaseValue(Ease ease, float t) {
    // The ends are exact so that every tween lands on its start and end values.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(Mathf::PI * t) - 1);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2);
    case Ease::InOutQuad: {
        // Each half is a parabola over u. At t = 0.75, u goes from 1.5 to 0.5 and the result is
        // 0.875.
        float u = t * 2;
        if (u < 1) return 0.5f * u * u;
        u -= 1;
        return -0.5f * (u * (u - 2) - 1);
    }
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
        float u = t - 1;
        return u * u * u + 1;
    }
    case Ease::InBack: return t * t * ((kOvershoot + 1) * t - kOvershoot);
    case Ease::OutBack: {
        float u = t - 1;
        return u * u * ((kOvershoot + 1) * u + kOvershoot) + 1;
    }
    case Ease::InOutBack: {
        constexpr float s = kOvershoot * 1.525f;
        float u = t * 2;
        if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
        u -= 2;
        return 0.5f * (u * u * ((s + 1) * u + s) + 2);
    }
    case Ease::OutBounce: return OutBounce(t);
    case Ease::OutElastic: {
        constexpr float period = 0.3f;
        // A quarter period of shift starts the sine at -1, so the curve leaves from 0.
        constexpr float shift = period / 4;
        return std::pow(2.0f, -10 * t) * std::sin((t - shift) * (2 * Mathf::PI) / period) + 1;
    }
    }
    return t;
}

} // namespace qt
