/*
 * Builds and reads 16-bit PCM WAV data, assembling each number byte by byte in little-endian order
 * so that the host's own order does not matter. WriteTone collects a whole file in a string and
 * writes it at once. Parse walks the chunks of a byte string until it reaches the samples, which
 * Rms and seconds() then work on.
 */
#include "tests/audio/WavFile.h"

#include <cmath>
#include <cstring>
#include <fstream>

namespace qt::test {

namespace {
std::uint32_t Read(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}
void Put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}
} // namespace

double WavFile::Rms() const {
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

void WavFile::WriteTone(const std::string& path, int frames, int rate) {
    std::string out = "RIFF";
    // The size counts everything after this field: 4 bytes for "WAVE", 24 for the format chunk and
    // 8 for the data header, plus the samples. 13452 frames give 36 + 26904 = 26940.
    Put(out, 36 + static_cast<std::uint32_t>(frames) * 2, 4);
    out += "WAVEfmt ";
    for (auto [value, bytes] : {std::pair{16, 4}, {1, 2}, {1, 2}, {rate, 4}, {rate * 2, 4}, {2, 2}, {16, 2}})
        Put(out, static_cast<std::uint32_t>(value), bytes);
    out += "data";
    Put(out, static_cast<std::uint32_t>(frames) * 2, 4);
    for (int i = 0; i < frames; ++i)
        Put(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.1))), 2);
    std::ofstream(path, std::ios::binary) << out;
}

bool WavFile::Parse(const std::string& b, WavFile& out, std::string& error) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    // Samples are accepted only after a format chunk, since their width is unknown until then.
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const std::size_t size = Read(b, at + 4, 4);
        const std::size_t body = at + 8;
        if (body + size > b.size()) break;
        if (id == "fmt ") {
            if (Read(b, body, 2) != 1) {
                error = "not PCM";
                return false;
            }
            out.channels = static_cast<int>(Read(b, body + 2, 2));
            out.rate = static_cast<int>(Read(b, body + 4, 4));
            out.bitsPerSample = static_cast<int>(Read(b, body + 14, 2));
            haveFormat = true;
        } else if (id == "data" && haveFormat && out.bitsPerSample == 16) {
            out.samples.resize(size / 2);
            for (std::size_t i = 0; i < out.samples.size(); ++i)
                out.samples[i] = static_cast<std::int16_t>(Read(b, body + 2 * i, 2)) / 32768.0f;
            return true;
        }
        // Chunks start at even offsets: a body of 5 bytes is followed by one padding byte.
        at = body + size + (size & 1);
    }
    error = haveFormat ? "no 16-bit data chunk" : "no format chunk";
    return false;
}

} // namespace qt::test
