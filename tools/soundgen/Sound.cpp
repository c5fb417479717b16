/*
 * Mixes and reshapes a buffer of interleaved samples, where one frame holds one sample per
 * channel. Lengths and positions given in seconds are rounded to whole frames first, so the
 * channels stay aligned.
 */
#include "tools/soundgen/Sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qt::soundgen {

Sound::Sound(int rate, int channels, double seconds) : rate_(rate), channels_(channels) { Resize(seconds); }

void Sound::Resize(double seconds) {
    samples_.resize(static_cast<std::size_t>(std::lround(seconds * rate_)) * static_cast<std::size_t>(channels_), 0.0f);
}

void Sound::Add(const Sound& other, double atSeconds, float gain, float pan) {
    const int start = static_cast<int>(std::lround(atSeconds * rate_));
    const int needed = start + other.frames();
    if (needed > frames()) samples_.resize(static_cast<std::size_t>(needed * channels_), 0.0f);
    // Maps pan from -1..1 to an angle of 0..90 degrees; the squares of cosine and sine sum to 1,
    // and the centre gives about 0.707 per side.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1) * std::numbers::pi / 4;
    const float gains[2] = {gain * static_cast<float>(std::cos(angle)), gain * static_cast<float>(std::sin(angle))};
    for (int i = 0; i < other.frames(); ++i) {
        for (int c = 0; c < channels_; ++c) {
            const float sample = other.at(i, std::min(c, other.channels() - 1));
            const bool panned = channels_ == 2 && other.channels() == 1;
            at(start + i, c) += sample * (panned ? gains[c] : gain);
        }
    }
}

void Sound::Normalize(float peak) {
    float loudest = 0;
    for (float s : samples_) loudest = std::max(loudest, std::abs(s));
    // Silence has no peak to scale by and would divide by zero.
    if (loudest <= 0) return;
    for (float& s : samples_) s *= peak / loudest;
}

void Sound::FoldIntoLoop(double loopSeconds) {
    const int loop = static_cast<int>(std::lround(loopSeconds * rate_));
    // The modulo lets a tail longer than the loop wrap round more than once.
    for (int i = loop; i < frames(); ++i)
        for (int c = 0; c < channels_; ++c) at(i % loop, c) += at(i, c);
    Resize(loopSeconds);
}

} // namespace qt::soundgen
