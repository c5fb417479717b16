/*
 * Composes the background music as data: small builders return instruments, and each tune gives
 * them text patterns to play over a chord progression. A tune builds its own Song, adds its parts,
 * sets the echo and hands the Song to a shared last step that renders and levels it. No state
 * passes between tunes, so one can be changed without touching another, but an instrument edit
 * reaches each tune that uses it. The list at the end only names the tune functions; listing them
 * renders nothing.
 */
#include "tools/soundgen/MusicRecipes.h"

#include "tools/soundgen/Song.h"

namespace qt::soundgen {

namespace {

constexpr int kRate = 44100;
constexpr float kMusicPeak = 0.6f; // below the effects, which play over it

// --- instruments ----------------------------------------------------------------------------

Instrument Bass() {
    Instrument i;
    i.tone.wave = Wave::Triangle;
    i.tone.attack = 0.005;
    i.tone.decay = 0.3;
    i.tone.sustain = 0.6;
    i.tone.release = 0.05;
    i.tone.filter = FilterKind::LowPass;
    i.tone.cutoff = 900;
    i.gain = 0.5f;
    return i;
}

/// A plucked square: each note's filter closes as it rings.
Instrument Pluck(float pan) {
    Instrument i;
    i.tone.wave = Wave::Square;
    i.tone.pulseWidth = 0.25;
    i.tone.decay = 0.15;
    i.tone.sustain = 0.1;
    i.tone.release = 0.05;
    i.tone.filter = FilterKind::LowPass;
    i.tone.cutoff = 2400;
    i.tone.endCutoff = 700;
    i.gain = 0.16f;
    i.pan = pan;
    i.echo = 0.35f;
    return i;
}

/// A soft bell for melodies.
Instrument BellLead() {
    Instrument i;
    // The wave stays at the tone's default; the colour comes from the FM, which fades in half the
    // note's own decay (0.2 against 0.4), so a note starts bright and rings on purer.
    i.tone.fmRatio = 2;
    i.tone.fmIndex = 1.2;
    i.tone.fmDecay = 0.2;
    i.tone.decay = 0.4;
    i.tone.sustain = 0.2;
    i.tone.release = 0.12;
    i.gain = 0.32f;
    i.echo = 0.3f;
    return i;
}

/// A breathy flute-like lead.
Instrument Flute() {
    Instrument i;
    i.tone.wave = Wave::Triangle;
    i.tone.attack = 0.02;
    i.tone.decay = 0.3;
    i.tone.sustain = 0.7;
    i.tone.release = 0.08;
    i.tone.vibratoRate = 5;
    i.tone.vibratoDepth = 0.12;
    i.tone.filter = FilterKind::LowPass; // takes the edge (and the aliasing) off the triangle
    i.tone.cutoff = 5000;
    i.gain = 0.3f;
    i.echo = 0.25f;
    return i;
}

/// A mellow square lead, retro but not harsh.
Instrument Chip() {
    Instrument i;
    i.tone.wave = Wave::Square;
    i.tone.decay = 0.2;
    i.tone.sustain = 0.5;
    i.tone.release = 0.06;
    i.tone.filter = FilterKind::LowPass;
    i.tone.cutoff = 1800;
    i.gain = 0.18f;
    i.echo = 0.3f;
    return i;
}

/// A wooden mallet for arpeggios.
Instrument Marimba(float pan) {
    Instrument i;
    i.tone.fmRatio = 4;
    i.tone.fmIndex = 1;
    // Far shorter than the 0.18 decay below, so the FM brightness is heard only at the strike,
    // like a mallet's knock.
    i.tone.fmDecay = 0.02;
    i.tone.decay = 0.18;
    i.tone.release = 0.05;
    i.gain = 0.28f;
    i.pan = pan;
    i.echo = 0.2f;
    i.gate = 1;
    return i;
}

/// A slow-swelling string pad behind everything.
Instrument Pad() {
    Instrument i;
    i.tone.wave = Wave::Saw;
    i.tone.attack = 0.4;
    i.tone.decay = 1;
    i.tone.sustain = 0.8;
    i.tone.release = 0.5;
    i.tone.filter = FilterKind::LowPass;
    i.tone.cutoff = 1100;
    i.tone.vibratoRate = 0.3;
    i.tone.vibratoDepth = 0.05;
    // The tunes stack three or four pad notes at once: four at 0.06 add up to 0.24, still under
    // the 0.3 and 0.32 of the leads it plays behind.
    i.gain = 0.06f;
    i.pan = 0.25f;
    return i;
}

// The pitch lives in the instrument, since drum patterns mark hits with a bare x and name no note.
// The quick drop from 130 to 45 Hz makes the thump.
Instrument Kick() {
    Instrument i;
    i.tone.frequency = 130;
    i.tone.endFrequency = 45;
    i.tone.glide = 0.06;
    i.tone.decay = 0.08;
    i.tone.release = 0.05;
    i.gain = 0.45f;
    i.gate = 0.5;
    return i;
}

// Noise has no pitch of its own, so the band-pass around 1800 Hz gives the drum its body.
Instrument Snare() {
    Instrument i;
    i.tone.wave = Wave::Noise;
    i.tone.filter = FilterKind::BandPass;
    i.tone.cutoff = 1800;
    i.tone.decay = 0.05;
    i.tone.release = 0.05;
    i.gain = 0.22f;
    i.pan = -0.1f;
    i.gate = 0.4;
    return i;
}

// High-passed noise that dies within a few hundredths of a second. The gain is a parameter because
// the tunes set it differently, 0.05 or 0.06.
Instrument Hat(float gain) {
    Instrument i;
    i.tone.wave = Wave::Noise;
    i.tone.filter = FilterKind::HighPass;
    i.tone.cutoff = 7000;
    i.tone.decay = 0.012;
    i.tone.release = 0.02;
    i.gain = gain;
    i.pan = 0.3f;
    i.gate = 0.1;
    return i;
}

/// The loop rendered and levelled.
Sound Mastered(const Song& song) {
    Sound sound = song.Render(kRate);
    // The peak is set on the finished mix, so the instrument gains decide the balance between
    // parts, not how loud the tune ends up.
    sound.Normalize(kMusicPeak);
    return sound;
}

// --- the tunes: eight bars of eighth notes; chords change every bar -------------------------

Sound MainMenu() {
    // Four chords over eight bars, one per bar, so the progression goes round twice.
    Song song(100, 8, {"Cmaj7", "Am7", "Fmaj7", "G"});
    // A plus stacks notes on one step and a dash holds them: eight steps of half a beat make one
    // four-beat bar.
    song.Add(Pad(), "0+1+2+3 - - - - - - -", 0.5, 3);
    // Digits pick tones of the current bar's chord, so one short figure follows the whole
    // progression.
    song.Add(Marimba(-0.3f), "0 2 4 2 3 2 4 2", 0.5, 4);
    // The melody names its notes and is written out in full: 64 steps of 0.5 are 32 beats, or
    // eight bars. Keep that count when editing, or it no longer fits the loop.
    song.Add(BellLead(),
             "E5 - G5 - B5 - - .  A5 - G5 - E5 - - .  F5 - A5 - C6 - B5 -  B5 - - - . . D5 - "
             "E5 - G5 - C6 - B5 -  A5 - - - E5 - G5 -  F5 - E5 - D5 - C5 -  D5 - - - - - . .",
             0.5);
    song.Add(Bass(), "0 - - - 0 - 2 -", 0.5, 2);
    // Sixteen steps, so two bars: a hit on the first beat, then one on the third beat of the
    // second bar.
    song.Add(Kick(), "x . . . . . . .  . . . . x . . .", 0.5);
    song.Add(Hat(0.05f), ". . x . . . x .", 0.5);
    // Has to come before the return, where the song is rendered.
    song.SetEcho(0.75, 0.3f, 0.35f);
    return Mastered(song);
}

// Both halves of the melody open with the same D5, G5, A5, B5. The last note is D5 again, which
// leads back into the start of the loop.
Sound MainGame1() {
    Song song(120, 8, {"G", "D", "Em", "C"});
    song.Add(Pluck(-0.35f), "0 1 2 1 3 2 1 2", 0.5, 4);
    song.Add(Flute(),
             "D5 - G5 - A5 B5 - A5  F#5 - D5 - - - A4 -  B4 - E5 - G5 - F#5 E5  E5 - D5 - - - . . "
             "D5 - G5 - A5 B5 - D6  A5 - F#5 - A5 - D6 -  B5 - G5 - E5 - G5 -  A5 - G5 - E5 - D5 -",
             0.5);
    song.Add(Bass(), "0 . 0 2 0 . 0 2", 0.5, 2);
    song.Add(Kick(), "x . . . x . x .", 0.5);
    song.Add(Snare(), ". . x . . . x .", 0.5);
    song.Add(Hat(0.06f), "x x x x x x x x", 0.5);
    song.SetEcho(0.75, 0.25f, 0.3f);
    return Mastered(song);
}

// In its first four bars the melody uses only tones of the bar's chord, such as C6, A5 and F5 over
// F. The second half climbs higher, up to F6.
Sound MainGame2() {
    Song song(110, 8, {"F", "C", "Dm", "Bb"});
    song.Add(Marimba(0.3f), "0 2 1 3 2 4 3 2", 0.5, 4);
    song.Add(BellLead(),
             "C6 - A5 - F5 - A5 -  G5 - E5 - C5 - E5 G5  F5 - D5 - A5 - F5 -  D5 - F5 - Bb5 - - - "
             "A5 - C6 - F6 - C6 -  E6 - C6 - G5 - C6 -  D6 - A5 - F5 - A5 -  Bb5 - A5 - F5 - - -",
             0.5);
    song.Add(Pad(), "0+1+2 - - - - - - -", 0.5, 3);
    song.Add(Bass(), "0 - 2 - 3 - 2 -", 0.5, 2);
    song.Add(Kick(), "x . . x x . . .", 0.5);
    song.Add(Snare(), ". . x . . . x .", 0.5);
    song.Add(Hat(0.05f), "x . x x x . x x", 0.5);
    song.SetEcho(0.75, 0.25f, 0.3f);
    return Mastered(song);
}

// The drums interlock: kick on steps 1 and 5, snare on 3 and 7, hat on the even steps, so each
// step gets exactly one hit.
Sound MainGame3() {
    Song song(116, 8, {"Am", "F", "C", "G"});
    song.Add(Pluck(0.35f), "0 1 2 3 4 3 2 1", 0.5, 4);
    song.Add(Flute(),
             "E5 - - - C5 - D5 E5  F5 - - - E5 - C5 -  G5 - - - E5 - C5 D5  D5 - - - B4 - - - "
             "A5 - - - G5 - E5 -  F5 - A5 - C6 - A5 -  G5 - E5 - C5 - E5 G5  B5 - - - D5 - - -",
             0.5);
    song.Add(Pad(), "0+1+2 - - - - - - -", 0.5, 3);
    song.Add(Bass(), "0 . 0 . 0 . 2 0", 0.5, 2);
    song.Add(Kick(), "x . . . x . . .", 0.5);
    song.Add(Snare(), ". . x . . . x .", 0.5);
    song.Add(Hat(0.06f), ". x . x . x . x", 0.5);
    song.SetEcho(0.75, 0.3f, 0.3f);
    return Mastered(song);
}

// The kick falls on all four beats with the hat between them, and the snare doubles it on beats
// two and four.
Sound MainGame4() {
    Song song(128, 8, {"D", "Bm", "G", "A"});
    song.Add(Marimba(-0.3f), "0 1 2 1 0 1 2 1", 0.5, 4);
    song.Add(Chip(),
             "F#5 - A5 - D6 - A5 -  B5 - F#5 - D5 - F#5 -  G5 - B5 - D6 - B5 -  C#6 - A5 - E5 - A5 - "
             "D6 - - A5 F#5 - A5 -  B5 - - F#5 D5 - F#5 -  G5 - A5 - B5 - D6 -  C#6 - - - A5 - - -",
             0.5);
    song.Add(Bass(), "0 0 . 0 2 . 0 .", 0.5, 2);
    song.Add(Kick(), "x . x . x . x .", 0.5);
    song.Add(Snare(), ". . x . . . x .", 0.5);
    song.Add(Hat(0.06f), ". x . x . x . x", 0.5);
    song.SetEcho(0.75, 0.25f, 0.25f);
    return Mastered(song);
}

} // namespace

// The tune functions are local to this namespace block, so a new one can be reached from outside
// only through an entry here.
std::vector<Recipe> MusicRecipes::All() {
    return {
        {"MainMenu", MainMenu}, {"MainGame1", MainGame1}, {"MainGame2", MainGame2},
        {"MainGame3", MainGame3}, {"MainGame4", MainGame4},
    };
}

} // namespace qt::soundgen
