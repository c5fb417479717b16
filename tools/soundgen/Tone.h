#pragma once
// One synthesised note or noise burst, described by a small definition struct and rendered to a
// mono Sound. Every effect and every note of the music is made of these.

#include "tools/soundgen/Filter.h"
#include "tools/soundgen/Sound.h"

#include <cstdint>

namespace qt::soundgen {

/// The oscillator's shape.
enum class Wave {
    Sine,      ///< pure; with FM it becomes a bell or a clink
    Triangle,  ///< soft, flute-like
    Square,    ///< hollow, retro (band-limited)
    Saw,       ///< bright, brassy (band-limited)
    Noise,     ///< white noise
    HeldNoise, ///< noise that changes value `frequency` times a second: crunchy and pitched
};

/// Everything about a tone. Times are seconds, frequencies Hz.
struct ToneDef {
    Wave wave = Wave::Sine;
    /// Pitch at the start, and at the end of the glide (0: no glide).
    double frequency = 440;
    double endFrequency = 0;
    /// Seconds the glide takes (0: the whole tone).
    double glide = 0;
    /// Total length, release included.
    double duration = 0.2;
    /// Envelope: rise to 1 in `attack`, fall towards `sustain` with time constant `decay`, fade
    /// to 0 over the last `release` seconds.
    double attack = 0.003;
    double decay = 0.1;
    double sustain = 0;
    double release = 0.02;
    float gain = 1;
    /// Duty cycle of the square wave.
    double pulseWidth = 0.5;
    /// Pitch wobble: rate in Hz and depth in semitones.
    double vibratoRate = 0;
    double vibratoDepth = 0;
    /// Loudness wobble: rate in Hz and depth 0..1.
    double tremoloRate = 0;
    double tremoloDepth = 0;
    /// Frequency modulation of the sine: modulator at `fmRatio` times the pitch, index
    /// `fmIndex` decaying with time constant `fmDecay` (0: constant). Ratio 0 turns FM off.
    double fmRatio = 0;
    double fmIndex = 0;
    double fmDecay = 0;
    /// Filter with its cutoff gliding (exponentially) from `cutoff` to `endCutoff` (0: fixed).
    FilterKind filter = FilterKind::None;
    double cutoff = 2000;
    double endCutoff = 0;
    double resonance = 0.707;
    /// Soft saturation; 0 leaves the signal clean, larger values grit it up.
    double drive = 0;
    /// Seed of the noise, so every burst is the same on every run.
    std::uint32_t seed = 1;
};

/// Renders tone definitions.
class Tone {
public:
    /// The tone as mono samples at `rate`.
    static Sound Render(const ToneDef& def, int rate);
    /// The frequency of a note name such as "A4", "C#5" or "Bb3" (A4 = 440 Hz); 0 when unreadable.
    static double NoteFrequency(const char* name, int* length = nullptr);
    /// The frequency `semitones` above `frequency`.
    static double Transpose(double frequency, double semitones);
};

} // namespace qt::soundgen
