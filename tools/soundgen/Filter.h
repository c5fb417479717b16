#pragma once
// A state-variable filter (the trapezoidal form: stable under fast cutoff sweeps).

namespace qt::soundgen {

/// What a filter lets through.
enum class FilterKind { None, LowPass, HighPass, BandPass };

/// One channel of a resonant low-, high- or band-pass filter.
class Filter {
public:
    /// `resonance` is the filter's Q (0.707: no peak).
    Filter(FilterKind kind, double resonance) : kind_(kind), damping_(1.0 / resonance) {}

    /// Filters one sample with the cutoff at `cutoff` Hz (clamped below Nyquist).
    float Process(float input, double cutoff, int rate);

private:
    FilterKind kind_;
    double damping_;
    double ic1_ = 0, ic2_ = 0;
    double cutoff_ = -1; // the cutoff the coefficients below are for
    double a1_ = 0, a2_ = 0, a3_ = 0;
};

} // namespace qt::soundgen
