#pragma once
// A little step sequencer for the music loops: a chord progression, tracks of step patterns
// played by instruments, a stereo echo, rendered as a seamless loop.
//
// A pattern is a list of steps separated by spaces, repeated to fill the song:
//   C5, F#4, Bb3   a note            0 1 2 …   a tone of the current chord (0 = root, counting up
//   -              holds the note                through the chord's tones and octaves)
//   .              a rest            x         the instrument's own pitch (drums)
// Steps joined with '+' sound together ("0+1+2" is the whole chord).

#include "tools/soundgen/Sound.h"
#include "tools/soundgen/Tone.h"

#include <string>
#include <vector>

namespace qt::soundgen {

/// How a track sounds: the tone of every note (its frequency and duration are set per note).
struct Instrument {
    ToneDef tone;
    float gain = 1;
    /// -1 left … 1 right.
    float pan = 0;
    /// Fraction of the held steps a note sounds before its release.
    double gate = 0.9;
    /// How much of it feeds the echo.
    float echo = 0;
};

/// One music loop.
class Song {
public:
    /// `chords` ("C", "Am", "F#m7", "Bbmaj7", "Gsus") each last `beatsPerChord` beats, and repeat.
    Song(double bpm, int bars, std::vector<std::string> chords, double beatsPerChord = 4);

    /// Adds a track: `pattern` steps of `stepBeats` beats each; chord tones start at `octave`.
    void Add(const Instrument& instrument, const std::string& pattern, double stepBeats, int octave = 4);
    /// The echo: delay in beats (the right side a half longer), feedback and level.
    void SetEcho(double beats, float feedback, float level);

    /// Length of one loop in seconds.
    double seconds() const;
    /// The whole loop as stereo samples at `rate`; its end runs seamlessly into its start.
    Sound Render(int rate) const;

private:
    struct Track {
        Instrument instrument;
        std::vector<std::string> steps;
        double stepBeats;
        int octave;
    };
    /// The frequencies of one step ("0+2", "C5", "x") at a beat; empty for a rest or a hold.
    std::vector<double> StepFrequencies(const Track& track, const std::string& step, double beat) const;
    void RenderTrack(const Track& track, int index, Sound& dry, Sound& send) const;

    double bpm_;
    int bars_;
    std::vector<std::string> chords_;
    double beatsPerChord_;
    std::vector<Track> tracks_;
    double echoBeats_ = 0.75;
    float echoFeedback_ = 0;
    float echoLevel_ = 0;
};

} // namespace qt::soundgen
