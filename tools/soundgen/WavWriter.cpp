/*
 * Builds the whole WAV image in memory, a 44-byte header followed by the samples, and writes it in
 * one go.
 */
#include "tools/soundgen/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace qt::soundgen {

namespace {
// Least significant byte first, as WAV requires: 44100 in 4 bytes becomes 44 AC 00 00.
void Put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}
} // namespace

bool WavWriter::Write(const Sound& sound, const std::string& path) {
    const auto channels = static_cast<std::uint32_t>(sound.channels());
    const auto rate = static_cast<std::uint32_t>(sound.rate());
    const auto dataBytes = static_cast<std::uint32_t>(sound.samples().size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own 8 bytes of tag and size, hence 36 rather than 44.
    Put(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);          // format chunk size
    Put(out, 1, 2);           // PCM
    Put(out, channels, 2);
    Put(out, rate, 4);
    Put(out, rate * channels * 2, 4);
    Put(out, channels * 2, 2);
    Put(out, 16, 2);
    out += "data";
    Put(out, dataBytes, 4);
    for (float s : sound.samples()) {
        // Clamping comes before scaling so that loud mixes flatten at ±32767 instead of wrapping
        // round in 16 bits.
        const long value = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(value)) & 0xFFFF, 2);
    }
    std::ofstream file(path, std::ios::binary);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

} // namespace qt::soundgen
