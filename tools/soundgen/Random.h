#pragma once
// A tiny seeded generator (xorshift32): the same seed gives the same noise on every machine.

#include <cstdint>

namespace qt::soundgen {

/// Deterministic pseudo-random numbers for noise and scattered events.
class Random {
public:
    /// Any seed works; 0 is mapped to a fixed non-zero state.
    explicit Random(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}

    /// The next 32 random bits.
    std::uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    /// Uniform in [0, 1).
    double Unit() { return (Next() >> 8) * (1.0 / 16777216.0); }
    /// Uniform in [lo, hi).
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }

private:
    std::uint32_t state_;
};

} // namespace qt::soundgen
