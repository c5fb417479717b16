/*
 * Filters one sample at a time through two integrators whose state carries over between calls, so
 * samples must arrive in order, one filter per channel.
 */
#include "tools/soundgen/Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qt::soundgen {

float Filter::Process(float input, double cutoff, int rate) {
    if (kind_ == FilterKind::None) return input;
    // Skips the tangent while the cutoff holds still. Only the cutoff is compared, so a filter
    // must keep one rate.
    if (cutoff != cutoff_) {
        cutoff_ = cutoff;
        // The tangent runs away near half the rate; at 44100 the cutoff stops at 19845 Hz.
        const double g = std::tan(std::numbers::pi * std::clamp(cutoff, 10.0, rate * 0.45) / rate);
        a1_ = 1 / (1 + g * (g + damping_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    const double v3 = input - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    switch (kind_) {
    case FilterKind::LowPass: return static_cast<float>(v2);
    case FilterKind::BandPass: return static_cast<float>(v1 * damping_); // unity gain at the centre
    case FilterKind::HighPass: return static_cast<float>(input - damping_ * v1 - v2);
    case FilterKind::None: break;
    }
    return input;
}

} // namespace qt::soundgen
