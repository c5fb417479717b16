#pragma once
// Writes small test clips and reads the header and samples of 16-bit PCM WAV files.

#include <cstdint>
#include <string>
#include <vector>

namespace qt::test {

/// A 16-bit PCM WAV file in memory.
struct WavFile {
    int rate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    std::vector<float> samples; ///< interleaved, in [-1, 1]

    double seconds() const { return rate && channels ? static_cast<double>(samples.size()) / channels / rate : 0; }
    /// Root mean square over all samples.
    double Rms() const;

    /// Writes a mono sine of `frames` sample frames at `rate`.
    static void WriteTone(const std::string& path, int frames, int rate = 44100);
    /// Parses `bytes`; false (with `error`) when it is not a 16-bit PCM WAV.
    static bool Parse(const std::string& bytes, WavFile& out, std::string& error);
};

} // namespace qt::test
