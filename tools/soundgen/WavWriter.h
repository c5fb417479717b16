#pragma once
// Writes a Sound as a 16-bit PCM WAV file.

#include "tools/soundgen/Sound.h"

#include <string>

namespace qt::soundgen {

/// The WAV encoder.
class WavWriter {
public:
    /// Writes `sound` (clipped to [-1, 1]) to `path`; false when the file cannot be written.
    static bool Write(const Sound& sound, const std::string& path);
};

} // namespace qt::soundgen
