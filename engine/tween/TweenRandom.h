#pragma once
// The random numbers of shake tweens: a small seedable generator whose sequence is the same on every
// platform, so that shakes replay identically in tests.

#include <cstdint>

namespace qt {

/// A splitmix64 generator; one lives in each world's TweenSystem.
class TweenRandom {
public:
    /// The seed every world's shakes start from.
    static constexpr std::uint64_t kDefaultSeed = 0x5157'4154'5745'454eull;

    /// A generator at the start of the sequence of `seed`.
    explicit TweenRandom(std::uint64_t seed = kDefaultSeed) : state_(seed) {}
    /// Restarts the sequence.
    void Seed(std::uint64_t seed) { state_ = seed; }
    /// A uniform number in [min, max).
    float Range(float min, float max);

private:
    std::uint64_t state_;
};

} // namespace qt
