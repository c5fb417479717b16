#pragma once
// A buffer of float samples (mono or interleaved stereo) that recipes mix into.

#include <vector>

namespace qt::soundgen {

/// Samples in [-1, 1] at a sample rate, one or two channels.
class Sound {
public:
    /// Silence of `seconds` length.
    Sound(int rate, int channels, double seconds);

    int rate() const { return rate_; }
    int channels() const { return channels_; }
    int frames() const { return static_cast<int>(samples_.size()) / channels_; }
    double seconds() const { return static_cast<double>(frames()) / rate_; }
    float& at(int frame, int channel) { return samples_[static_cast<std::size_t>(frame * channels_ + channel)]; }
    float at(int frame, int channel) const { return samples_[static_cast<std::size_t>(frame * channels_ + channel)]; }
    const std::vector<float>& samples() const { return samples_; }

    /// Adds `other` (same rate) starting `atSeconds` in, scaled by `gain`; a mono source mixed into
    /// stereo is panned (-1 left … 1 right, constant power). The buffer grows to fit.
    void Add(const Sound& other, double atSeconds, float gain = 1, float pan = 0);
    /// Scales so the loudest sample has magnitude `peak`.
    void Normalize(float peak);
    /// Folds everything after `loopSeconds` back onto the start and cuts there, so the buffer
    /// repeats seamlessly (a note ringing over the loop point is heard at the start).
    void FoldIntoLoop(double loopSeconds);
    /// Cuts or pads with silence to `seconds`.
    void Resize(double seconds);

private:
    int rate_;
    int channels_;
    std::vector<float> samples_;
};

} // namespace qt::soundgen
