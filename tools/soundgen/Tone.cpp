/*
 * Synthesises one tone sample by sample. For each frame Render takes the gliding pitch, forms the
 * wave from a phase kept in 0..1, then applies drive, filter, envelope and tremolo in that order.
 * Both glides and the noise generator advance as they are read, so the order and number of calls
 * shape the result.
 */
#include "tools/soundgen/Tone.h"

#include "tools/soundgen/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qt::soundgen {

namespace {

constexpr double kTau = 2 * std::numbers::pi;

/// The band-limiting correction at a waveform's jump (polyBLEP): removes most aliasing.
double PolyBlep(double phase, double step) {
    // Acts only within one sample step of the jump at phase 0. Just after it the correction starts
    // at -1, which pulls a square's +1 to the midpoint 0.
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1;
    }
    if (phase > 1 - step) {
        const double t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

// The release scales whatever level the attack or decay has reached, so a short tone still fades
// out. A zero attack skips the division, since t is never below 0.
double Envelope(const ToneDef& d, double t) {
    double level = t < d.attack ? t / d.attack : d.sustain + (1 - d.sustain) * std::exp(-(t - d.attack) / d.decay);
    const double untilEnd = d.duration - t;
    if (d.release > 0 && untilEnd < d.release) level *= std::max(0.0, untilEnd / d.release);
    return level;
}

/// An exponential glide from `from` to `to` (0: none) over `time` seconds, one sample at a time.
class Glide {
public:
    Glide(double from, double to, double time, int rate)
        : value_(from), target_(to), factor_(to > 0 ? std::pow(to / from, 1 / (time * rate)) : 1),
          steps_(to > 0 ? static_cast<long>(time * rate) : 0) {}
    /// The value at this sample; moves on to the next.
    double Next() {
        const double now = value_;
        // The last step lands exactly on the target, dropping the rounding error built up by
        // repeated multiplication; after that the value stays put.
        if (steps_ > 0 && --steps_ == 0) value_ = target_;
        else if (steps_ > 0) value_ *= factor_;
        return now;
    }

private:
    double value_, target_, factor_;
    long steps_;
};

} // namespace

Sound Tone::Render(const ToneDef& d, int rate) {
    Sound out(rate, 1, d.duration);
    Random random(d.seed);
    Filter filter(d.filter, d.resonance);
    double phase = 0, modPhase = 0, held = 0;
    Glide pitch(d.frequency, d.endFrequency, d.glide > 0 ? d.glide : d.duration, rate);
    Glide cutoff(d.cutoff, d.endCutoff, d.duration, rate);
    for (int i = 0; i < out.frames(); ++i) {
        const double t = static_cast<double>(i) / rate;
        double f = pitch.Next();
        if (d.vibratoDepth > 0) f *= std::pow(2.0, d.vibratoDepth / 12 * std::sin(kTau * d.vibratoRate * t));
        // Capped at half a cycle so that PolyBlep's two windows cannot overlap.
        const double step = std::min(0.5, f / rate);

        double s = 0;
        switch (d.wave) {
        case Wave::Sine: {
            double modulation = 0;
            if (d.fmRatio > 0) {
                const double index = d.fmDecay > 0 ? d.fmIndex * std::exp(-t / d.fmDecay) : d.fmIndex;
                modulation = index * std::sin(kTau * modPhase);
                modPhase += f * d.fmRatio / rate;
                modPhase -= std::floor(modPhase);
            }
            s = std::sin(kTau * phase + modulation);
            break;
        }
        case Wave::Triangle: s = 4 * std::abs(phase - 0.5) - 1; break;
        case Wave::Square: {
            s = phase < d.pulseWidth ? 1 : -1;
            s += PolyBlep(phase, step);
            // Shifts the phase so the falling edge at the pulse width lands on 0, and subtracts
            // because this jump goes down.
            s -= PolyBlep(std::fmod(phase + 1 - d.pulseWidth, 1.0), step);
            break;
        }
        case Wave::Saw: s = 2 * phase - 1 - PolyBlep(phase, step); break;
        case Wave::Noise: s = random.Range(-1, 1); break;
        case Wave::HeldNoise:
            // Draws a new value when the cycle is about to wrap, and on the first frame so there
            // is something to hold.
            if (i == 0 || phase + step >= 1) held = random.Range(-1, 1);
            s = held;
            break;
        }
        phase += f / rate;
        phase -= std::floor(phase);

        // Dividing by tanh(drive) keeps a full-scale input at full scale.
        if (d.drive > 0) s = std::tanh(d.drive * s) / std::tanh(d.drive);
        s = filter.Process(static_cast<float>(s), cutoff.Next(), rate);
        double level = Envelope(d, t) * d.gain;
        if (d.tremoloDepth > 0) level *= 1 - d.tremoloDepth * 0.5 * (1 + std::sin(kTau * d.tremoloRate * t));
        out.at(i, 0) = static_cast<float>(s * level);
    }
    return out;
}

// Reads a letter, an optional accidental and one octave digit, and ignores what follows; `length`
// is set only on success.
double Tone::NoteFrequency(const char* name, int* length) {
    static constexpr int kPitchClass[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    const char* p = name;
    if (*p < 'A' || *p > 'G') return 0;
    int semitone = kPitchClass[*p++ - 'A'];
    if (*p == '#') ++semitone, ++p;
    else if (*p == 'b') --semitone, ++p;
    if (*p < '0' || *p > '9') return 0;
    const int octave = *p++ - '0';
    if (length) *length = static_cast<int>(p - name);
    // Counts semitones from A4: for C4, 0 + 12 * 5 - 69 = -9, about 261.6 Hz.
    return Transpose(440, semitone + 12 * (octave + 1) - 69);
}

double Tone::Transpose(double frequency, double semitones) { return frequency * std::pow(2.0, semitones / 12); }

} // namespace qt::soundgen
