#pragma once
// Easing curves: how a tween's progress maps to the share of the change applied, with the
// classic DOTween closed forms.

#include <cstdint>

namespace qt {

/// The shape of a tween's motion. A tweener's default is OutQuad, a sequence's Linear.
enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InBack,    ///< pulls back first, overshoot 1.70158
    OutBack,   ///< overshoots the end, overshoot 1.70158
    InOutBack, ///< both, overshoot 1.70158 × 1.525
    OutBounce,
    OutElastic, ///< amplitude 1, period 0.3
};

/// The eased share for progress t: exactly 0 for t <= 0 (and NaN), exactly 1 for t >= 1.
float EaseValue(Ease ease, float t);

} // namespace qt
