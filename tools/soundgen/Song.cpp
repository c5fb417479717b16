/*
 * Turns step patterns into a stereo buffer that loops. Add only splits a pattern and stores the
 * track; Render walks the tracks, and RenderTrack asks StepFrequencies for each step's pitches,
 * renders one mono tone per pitch and mixes it into the dry buffer and, for instruments with echo,
 * the send buffer. The echo needs the finished send buffer, and folding comes last so that echoes
 * wrap round too. Names are parsed while rendering, so a bad chord or step throws from Render, not
 * from Add.
 */
#include "tools/soundgen/Song.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace qt::soundgen {

namespace {

constexpr int kBeatsPerBar = 4;
constexpr double kTailSeconds = 4; // rendered past the loop end, then folded onto its start

// A space separator swallows runs of whitespace, while any other keeps empty parts, so "0++2"
// yields an empty name that StepFrequencies rejects.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    if (separator == ' ') {
        while (in >> part) parts.push_back(part);
    } else {
        while (std::getline(in, part, separator)) parts.push_back(part);
    }
    return parts;
}

/// Root frequency (in octave `octave`) and semitone offsets of a chord name.
std::vector<double> ChordTones(const std::string& chord, int octave) {
    const std::string rootName = chord.substr(0, chord.size() > 1 && (chord[1] == '#' || chord[1] == 'b') ? 2 : 1);
    const std::string quality = chord.substr(rootName.size());
    const double root = Tone::NoteFrequency((rootName + std::to_string(octave)).c_str());
    std::vector<int> offsets;
    if (quality == "") offsets = {0, 4, 7};
    else if (quality == "m") offsets = {0, 3, 7};
    else if (quality == "7") offsets = {0, 4, 7, 10};
    else if (quality == "m7") offsets = {0, 3, 7, 10};
    else if (quality == "maj7") offsets = {0, 4, 7, 11};
    else if (quality == "sus") offsets = {0, 5, 7};
    // An unlisted quality leaves the offsets empty and an unreadable root gives 0, so a misspelt
    // chord stops the render.
    if (root <= 0 || offsets.empty()) throw std::invalid_argument("unknown chord " + chord);
    std::vector<double> tones;
    for (int o : offsets) tones.push_back(Tone::Transpose(root, o));
    return tones;
}

} // namespace

Song::Song(double bpm, int bars, std::vector<std::string> chords, double beatsPerChord)
    : bpm_(bpm), bars_(bars), chords_(std::move(chords)), beatsPerChord_(beatsPerChord) {}

void Song::Add(const Instrument& instrument, const std::string& pattern, double stepBeats, int octave) {
    tracks_.push_back({instrument, Split(pattern, ' '), stepBeats, octave});
}

void Song::SetEcho(double beats, float feedback, float level) {
    echoBeats_ = beats;
    echoFeedback_ = feedback;
    echoLevel_ = level;
}

double Song::seconds() const { return bars_ * kBeatsPerBar * 60.0 / bpm_; }

std::vector<double> Song::StepFrequencies(const Track& track, const std::string& step, double beat) const {
    std::vector<double> out;
    if (step == "-" || step == ".") return out;
    // The beat on which the step starts picks the chord: with four chords of 4 beats, beat 18
    // gives 4 after truncation, and 4 % 4 is the first chord again.
    const std::string& chord = chords_[static_cast<std::size_t>(beat / beatsPerChord_) % chords_.size()];
    for (const std::string& part : Split(step, '+')) {
        if (part == "x") {
            out.push_back(track.instrument.tone.frequency);
        } else if (part[0] >= '0' && part[0] <= '9') {
            const std::vector<double> tones = ChordTones(chord, track.octave);
            const int index = std::stoi(part);
            const auto size = static_cast<int>(tones.size());
            // Numbers past the chord's last tone climb by octaves: in a triad, 5 is tone 5 % 3 = 2
            // raised by 5 / 3 = 1 octave.
            out.push_back(tones[static_cast<std::size_t>(index % size)] * std::pow(2.0, index / size));
        } else if (double f = Tone::NoteFrequency(part.c_str()); f > 0) {
            out.push_back(f);
        } else {
            throw std::invalid_argument("unreadable step " + part);
        }
    }
    return out;
}

void Song::RenderTrack(const Track& track, int index, Sound& dry, Sound& send) const {
    const double beatSeconds = 60.0 / bpm_;
    const int steps = static_cast<int>(std::lround(bars_ * kBeatsPerBar / track.stepBeats));
    const auto patternSize = static_cast<int>(track.steps.size());
    for (int s = 0; s < steps; ++s) {
        const double beat = s * track.stepBeats;
        const std::vector<double> notes = StepFrequencies(track, track.steps[static_cast<std::size_t>(s % patternSize)], beat);
        if (notes.empty()) continue;
        // Counts the "-" steps that follow, wrapping into the pattern's next repeat but stopping
        // at the song's end; "C5 - - ." gives 3.
        int held = 1;
        while (s + held < steps && track.steps[static_cast<std::size_t>((s + held) % patternSize)] == "-") ++held;
        for (std::size_t n = 0; n < notes.size(); ++n) {
            ToneDef tone = track.instrument.tone;
            // Keeps the instrument's glide as an interval: one defined from 150 to 50 Hz runs from
            // 300 to 100 Hz when played at 300.
            const double ratio = tone.endFrequency > 0 ? tone.endFrequency / tone.frequency : 0;
            tone.frequency = notes[n];
            tone.endFrequency = ratio * notes[n];
            // The release is added after the gated length, so the fade starts where the gate
            // closes.
            tone.duration = held * track.stepBeats * beatSeconds * track.instrument.gate + tone.release;
            tone.seed = static_cast<std::uint32_t>(index * 100003 + s * 31 + static_cast<int>(n) + 1);
            const Sound note = Tone::Render(tone, dry.rate());
            dry.Add(note, beat * beatSeconds, track.instrument.gain, track.instrument.pan);
            if (track.instrument.echo > 0)
                send.Add(note, beat * beatSeconds, track.instrument.gain * track.instrument.echo, track.instrument.pan);
        }
    }
}

Sound Song::Render(int rate) const {
    const double total = seconds() + kTailSeconds;
    Sound dry(rate, 2, total);
    Sound send(rate, 2, total);
    for (std::size_t i = 0; i < tracks_.size(); ++i) RenderTrack(tracks_[i], static_cast<int>(i), dry, send);

    if (echoLevel_ > 0) {
        // A cross-fed stereo echo: each side's repeats feed the other, so they bounce left and right.
        const int delays[2] = {static_cast<int>(std::lround(echoBeats_ * 60.0 / bpm_ * rate)),
                               static_cast<int>(std::lround(echoBeats_ * 1.5 * 60.0 / bpm_ * rate))};
        // A long note may have grown either buffer past the total; the loop below indexes both by
        // the same frame, so their lengths must match.
        send.Resize(total);
        dry.Resize(total);
        for (int i = 0; i < send.frames(); ++i) {
            for (int c = 0; c < 2; ++c) {
                const int from = i - delays[c];
                if (from < 0) continue;
                // Frames run in ascending order because the send buffer is updated in place: the
                // frame read here already holds its own repeats, which is what makes the echo feed
                // back.
                send.at(i, c) += echoFeedback_ * send.at(from, 1 - c);
                dry.at(i, c) += echoLevel_ * send.at(from, 1 - c);
            }
        }
    }
    dry.Resize(total);
    dry.FoldIntoLoop(seconds());
    return dry;
}

} // namespace qt::soundgen
