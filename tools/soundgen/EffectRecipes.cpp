#include "tools/soundgen/EffectRecipes.h"

#include "tools/soundgen/Random.h"
#include "tools/soundgen/Tone.h"

#include <algorithm>

namespace qt::soundgen {

namespace {

constexpr int kRate = 44100;
/// Effects overlap each other and the music; this keeps two at full level from clipping hard.
constexpr float kHeadroom = 0.8f;

/// An effect being layered: tones added at offsets, then normalised to a peak.
class Layers {
public:
    void Add(const ToneDef& tone, double at = 0, float gain = 1) { sound_.Add(Tone::Render(tone, kRate), at, gain); }
    /// Frequent, small sounds get a lower peak than big moments.
    Sound Done(float peak) {
        sound_.Normalize(peak * kHeadroom);
        return sound_;
    }

private:
    Sound sound_{kRate, 1, 0};
};

double Note(const char* name) { return Tone::NoteFrequency(name); }

// --- building blocks ------------------------------------------------------------------------

/// A struck bell or chime: a sine with a decaying FM brightness.
ToneDef Bell(double frequency, double decay, double ratio = 2, double index = 1.5) {
    ToneDef t;
    t.frequency = frequency;
    t.duration = decay * 4;
    t.attack = 0.001;
    t.decay = decay;
    t.release = decay;
    t.fmRatio = ratio;
    t.fmIndex = index;
    t.fmDecay = decay * 0.5;
    return t;
}

/// A filtered noise burst.
ToneDef Noise(FilterKind filter, double cutoff, double endCutoff, double duration, double decay, std::uint32_t seed) {
    ToneDef t;
    t.wave = Wave::Noise;
    t.filter = filter;
    t.cutoff = cutoff;
    t.endCutoff = endCutoff;
    t.duration = duration;
    t.attack = 0.001;
    t.decay = decay;
    t.release = duration * 0.3;
    t.seed = seed;
    return t;
}

/// A falling sine: the body of a thud or a kick.
ToneDef Thump(double from, double to, double duration, double decay) {
    ToneDef t;
    t.frequency = from;
    t.endFrequency = to;
    t.glide = duration * 0.5;
    t.duration = duration;
    t.attack = 0.001;
    t.decay = decay;
    t.release = duration * 0.3;
    return t;
}

/// A short gliding tone of any wave: blips, pops and sweeps.
ToneDef Sweep(Wave wave, double from, double to, double duration, double decay) {
    ToneDef t;
    t.wave = wave;
    t.frequency = from;
    t.endFrequency = to;
    t.duration = duration;
    t.attack = 0.002;
    t.decay = decay;
    t.release = duration * 0.25;
    return t;
}

/// A brass-like note for fanfares: a saw whose filter opens as it sounds.
ToneDef Brass(double frequency, double duration) {
    ToneDef t;
    t.wave = Wave::Saw;
    t.frequency = frequency;
    t.duration = duration;
    t.attack = 0.015;
    t.decay = 0.25;
    t.sustain = 0.7;
    t.release = std::min(0.25, duration * 0.4);
    t.filter = FilterKind::LowPass;
    t.cutoff = 900;
    t.endCutoff = 3200;
    t.resonance = 1.2;
    return t;
}

/// Tiny high pings scattered over a span: the glitter of stars and power-ups.
void Glitter(Layers& layers, std::uint32_t seed, int count, double start, double span, float gain) {
    Random random(seed);
    for (int i = 0; i < count; ++i) {
        ToneDef ping = Bell(random.Range(3500, 7500), 0.03, 3, 0.6);
        layers.Add(ping, start + random.Range(0, span), gain * static_cast<float>(random.Range(0.5, 1)));
    }
}

/// A rising run of notes.
void Arpeggio(Layers& layers, Wave wave, std::initializer_list<const char*> notes, double spacing, double length, float gain) {
    double at = 0;
    for (const char* name : notes) {
        ToneDef t = Sweep(wave, Note(name), 0, length, length * 0.5);
        t.filter = FilterKind::LowPass;
        t.cutoff = 5000;
        layers.Add(t, at, gain);
        at += spacing;
    }
}

// --- the effects ----------------------------------------------------------------------------

/// A soft pop for opening a popup: a quick rising bubble.
Sound ButtonOpen() {
    Layers l;
    l.Add(Sweep(Wave::Sine, 380, 780, 0.09, 0.03));
    l.Add(Noise(FilterKind::BandPass, 2200, 0, 0.015, 0.004, 11), 0, 0.15f);
    return l.Done(0.7f);
}

/// The same pop falling: closing.
Sound ButtonClose() {
    Layers l;
    l.Add(Sweep(Wave::Sine, 640, 300, 0.09, 0.03));
    l.Add(Noise(FilterKind::BandPass, 1800, 0, 0.015, 0.004, 12), 0, 0.15f);
    return l.Done(0.7f);
}

/// A whoosh that carries the player to another screen.
Sound ButtonChangeScene() {
    Layers l;
    ToneDef air = Noise(FilterKind::BandPass, 300, 2600, 0.42, 0.18, 13);
    air.attack = 0.14;
    air.resonance = 2;
    l.Add(air);
    l.Add(Sweep(Wave::Triangle, 500, 1000, 0.3, 0.12), 0.08, 0.25f);
    return l.Done(0.75f);
}

/// A low double buzz: "no".
Sound Wrong() {
    Layers l;
    for (int i = 0; i < 2; ++i) {
        ToneDef buzz = Sweep(Wave::Square, i == 0 ? 156 : 147, 0, 0.15, 0.12);
        buzz.sustain = 0.7;
        buzz.filter = FilterKind::LowPass;
        buzz.cutoff = 1400;
        buzz.drive = 1.5;
        l.Add(buzz, i * 0.17);
    }
    return l.Done(0.5f);
}

/// A bright two-tone clink of a coin.
Sound Coin() {
    Layers l;
    l.Add(Bell(Note("B6"), 0.05, 3.5, 1.2), 0, 0.8f);
    l.Add(Bell(Note("E7"), 0.14, 3.5, 1.2), 0.07);
    ToneDef edge = Sweep(Wave::Square, Note("B5"), 0, 0.07, 0.04);
    edge.pulseWidth = 0.25;
    l.Add(edge, 0, 0.2f);
    ToneDef edge2 = Sweep(Wave::Square, Note("E6"), 0, 0.3, 0.1);
    edge2.pulseWidth = 0.25;
    l.Add(edge2, 0.07, 0.2f);
    return l.Done(0.75f);
}

/// "Go!": a rising slide with a rush of air and a blip on top.
Sound StartMove() {
    Layers l;
    ToneDef slide = Sweep(Wave::Triangle, 300, 1200, 0.24, 0.2);
    slide.sustain = 0.3;
    l.Add(slide);
    l.Add(Noise(FilterKind::BandPass, 800, 3500, 0.3, 0.12, 14), 0, 0.35f);
    l.Add(Sweep(Wave::Sine, 1200, 1250, 0.07, 0.03), 0.2, 0.6f);
    return l.Done(0.75f);
}

/// The short tick of a quarter turn; heard all the time, so small and soft.
Sound SnakeTurn() {
    Layers l;
    ToneDef tick = Sweep(Wave::Sine, 1100, 1500, 0.05, 0.018);
    tick.fmRatio = 2;
    tick.fmIndex = 0.6;
    l.Add(tick);
    l.Add(Noise(FilterKind::HighPass, 4000, 0, 0.008, 0.002, 15), 0, 0.25f);
    return l.Done(0.55f);
}

/// A thud and a small "ow": the snake is hurt.
Sound SnakeDamage() {
    Layers l;
    ToneDef body = Thump(150, 45, 0.35, 0.12);
    body.drive = 1.5;
    l.Add(body);
    l.Add(Noise(FilterKind::LowPass, 900, 200, 0.15, 0.04, 16), 0, 0.6f);
    ToneDef ow = Sweep(Wave::Square, 330, 165, 0.22, 0.08);
    ow.filter = FilterKind::LowPass;
    ow.cutoff = 1500;
    l.Add(ow, 0.03, 0.3f);
    return l.Done(0.85f);
}

/// A long wobbling fall.
Sound SnakeDie() {
    Layers l;
    ToneDef fall = Sweep(Wave::Square, 600, 90, 0.9, 0.5);
    fall.pulseWidth = 0.3;
    fall.sustain = 0.4;
    fall.vibratoRate = 8;
    fall.vibratoDepth = 1;
    fall.filter = FilterKind::LowPass;
    fall.cutoff = 3000;
    fall.endCutoff = 600;
    l.Add(fall);
    return l.Done(0.55f);
}

/// Ringing chimes on `notes`, one after another, with glitter: stars.
Sound StarChime(std::initializer_list<const char*> notes, std::uint32_t seed, int glitter) {
    Layers l;
    double at = 0;
    for (const char* name : notes) {
        l.Add(Bell(Note(name), 0.3, 2, 1.5), at);
        l.Add(Bell(Tone::Transpose(Note(name), 12.05), 0.12, 3, 0.5), at, 0.2f); // a slightly detuned shimmer
        at += 0.06;
    }
    Glitter(l, seed, glitter, 0.05, 0.5, 0.25f);
    return l.Done(0.8f);
}

/// A crunchy double chomp.
Sound GetFood() {
    Layers l;
    for (int bite = 0; bite < 2; ++bite) {
        ToneDef crunch;
        crunch.wave = Wave::HeldNoise;
        crunch.frequency = bite == 0 ? 3200 : 2600;
        crunch.duration = 0.07;
        crunch.attack = 0.001;
        crunch.decay = 0.025;
        crunch.filter = FilterKind::BandPass;
        crunch.cutoff = 2500;
        crunch.endCutoff = 900;
        crunch.resonance = 1.2;
        crunch.drive = 2;
        crunch.seed = 21 + static_cast<std::uint32_t>(bite);
        l.Add(crunch, bite * 0.085);
        l.Add(Thump(bite == 0 ? 240 : 200, 110, 0.06, 0.025), bite * 0.085, 0.6f);
    }
    return l.Done(0.8f);
}

/// A helmet's clang and a rising run: protected.
Sound GetShield() {
    Layers l;
    l.Add(Bell(520, 0.18, 1.41, 3));
    Arpeggio(l, Wave::Square, {"C5", "E5", "G5", "C6"}, 0.05, 0.1, 0.3f);
    return l.Done(0.8f);
}

/// Breaking glass and metal: a crack, a hiss and falling shards.
Sound BreakShield() {
    Layers l;
    l.Add(Noise(FilterKind::BandPass, 1500, 0, 0.05, 0.012, 31));
    l.Add(Noise(FilterKind::HighPass, 3000, 0, 0.35, 0.08, 32), 0, 0.6f);
    l.Add(Thump(300, 150, 0.12, 0.04), 0, 0.5f);
    Random random(33);
    for (int i = 0; i < 10; ++i) l.Add(Bell(random.Range(2500, 6000), 0.035, 2.7, 1), random.Range(0.01, 0.35), 0.3f);
    return l.Done(0.8f);
}

/// A swirl down and up again: the direction is reversed.
Sound GetRevert() {
    Layers l;
    ToneDef down = Sweep(Wave::Triangle, 1000, 350, 0.2, 0.15);
    down.sustain = 0.4;
    l.Add(down);
    ToneDef up = Sweep(Wave::Triangle, 350, 1100, 0.26, 0.15);
    up.sustain = 0.4;
    up.vibratoRate = 12;
    up.vibratoDepth = 0.5;
    l.Add(up, 0.18);
    return l.Done(0.75f);
}

/// A shimmering sci-fi rise.
Sound Teleport() {
    Layers l;
    for (int voice = 0; voice < 2; ++voice) {
        ToneDef rise = Sweep(Wave::Sine, 200, 1800, 0.6, 0.4);
        rise.frequency = Tone::Transpose(200, voice * 7);
        rise.endFrequency = Tone::Transpose(1800, voice * 7);
        rise.glide = 0.5;
        rise.attack = 0.02;
        rise.sustain = 0.5;
        rise.release = 0.15;
        rise.fmRatio = 1.5;
        rise.fmIndex = 4;
        rise.vibratoRate = 18;
        rise.vibratoDepth = 2;
        l.Add(rise, 0, voice == 0 ? 1.0f : 0.5f);
    }
    l.Add(Noise(FilterKind::HighPass, 5000, 0, 0.5, 0.3, 41), 0.05, 0.12f);
    return l.Done(0.75f);
}

/// A boom with rumble and crackle.
Sound Explose() {
    Layers l;
    ToneDef blast = Noise(FilterKind::LowPass, 5000, 150, 1.2, 0.35, 42);
    blast.drive = 2;
    l.Add(blast);
    l.Add(Thump(70, 30, 1.0, 0.4), 0, 0.8f);
    ToneDef crackle;
    crackle.wave = Wave::HeldNoise;
    crackle.frequency = 400;
    crackle.duration = 0.8;
    crackle.decay = 0.25;
    crackle.filter = FilterKind::LowPass;
    crackle.cutoff = 800;
    crackle.seed = 43;
    l.Add(crackle, 0.02, 0.4f);
    return l.Done(0.85f);
}

/// A sharp crack with a woody knock.
Sound Crack() {
    Layers l;
    for (int i = 0; i < 2; ++i) {
        ToneDef snap;
        snap.wave = Wave::HeldNoise;
        snap.frequency = 6000;
        snap.duration = 0.09;
        snap.attack = 0.0005;
        snap.decay = 0.015;
        snap.filter = FilterKind::HighPass;
        snap.cutoff = 1200;
        snap.drive = 3;
        snap.seed = 51 + static_cast<std::uint32_t>(i);
        l.Add(snap, i * 0.05, i == 0 ? 1.0f : 0.5f);
    }
    l.Add(Sweep(Wave::Sine, 900, 500, 0.05, 0.02), 0, 0.4f);
    return l.Done(0.8f);
}

/// A heavy turn with ratchet clicks and a clunk at the end: the gate rotates.
Sound GateOpen() {
    Layers l;
    ToneDef motor = Sweep(Wave::Square, 98, 0, 0.45, 0.3);
    motor.attack = 0.03;
    motor.sustain = 0.6;
    motor.filter = FilterKind::LowPass;
    motor.cutoff = 600;
    l.Add(motor, 0, 0.5f);
    for (int i = 0; i < 7; ++i) {
        ToneDef click = Noise(FilterKind::BandPass, 2500, 0, 0.02, 0.006, 61 + static_cast<std::uint32_t>(i));
        click.resonance = 3;
        l.Add(click, i * 0.055, 0.8f);
    }
    l.Add(Thump(160, 80, 0.15, 0.05), 0.4);
    return l.Done(0.8f);
}

/// Two rising bell notes: "yes".
Sound Confirm() {
    Layers l;
    l.Add(Bell(Note("C6"), 0.12, 2, 1));
    l.Add(Bell(Note("G6"), 0.2, 2, 1), 0.09);
    return l.Done(0.75f);
}

/// A magical run up with a bell and glitter: a booster works.
Sound Success() {
    Layers l;
    Arpeggio(l, Wave::Triangle, {"C5", "E5", "G5", "C6", "E6", "G6"}, 0.045, 0.18, 1);
    Arpeggio(l, Wave::Square, {"C5", "E5", "G5", "C6", "E6", "G6"}, 0.045, 0.12, 0.15f);
    l.Add(Bell(Note("C7"), 0.25, 2, 1), 0.27, 0.5f);
    Glitter(l, 71, 8, 0.25, 0.4, 0.25f);
    return l.Done(0.8f);
}

/// A squeaky fall and a puff: a monster is gone.
Sound MonsterDie() {
    Layers l;
    ToneDef squeak = Sweep(Wave::Square, 1200, 150, 0.3, 0.2);
    squeak.pulseWidth = 0.3;
    squeak.glide = 0.25;
    squeak.filter = FilterKind::LowPass;
    squeak.cutoff = 4000;
    squeak.endCutoff = 800;
    l.Add(squeak, 0, 0.7f);
    ToneDef puff = Noise(FilterKind::LowPass, 2500, 400, 0.35, 0.12, 81);
    puff.attack = 0.01;
    l.Add(puff, 0.05, 0.6f);
    l.Add(Bell(Note("E6"), 0.1, 2, 1), 0.22, 0.3f);
    return l.Done(0.8f);
}

/// Everything winds down: a long, wobbling slide.
Sound Slow() {
    Layers l;
    for (int voice = 0; voice < 2; ++voice) {
        ToneDef slide = Sweep(voice == 0 ? Wave::Saw : Wave::Triangle, 600 * (voice + 1), 150 * (voice + 1), 1.0, 0.5);
        slide.glide = 0.9;
        slide.sustain = 0.6;
        slide.release = 0.3;
        slide.vibratoRate = 6;
        slide.vibratoDepth = 0.5;
        slide.filter = FilterKind::LowPass;
        slide.cutoff = 1200;
        l.Add(slide, 0, voice == 0 ? 0.6f : 0.4f);
    }
    return l.Done(0.6f);
}

/// A hard smack.
Sound Punch() {
    Layers l;
    ToneDef body = Thump(120, 40, 0.25, 0.08);
    body.drive = 3;
    l.Add(body);
    l.Add(Noise(FilterKind::LowPass, 4000, 300, 0.12, 0.02, 91), 0, 0.8f);
    return l.Done(0.85f);
}

/// A revving zoom: sprint.
Sound RunFast() {
    Layers l;
    ToneDef zoom = Noise(FilterKind::BandPass, 600, 5000, 0.45, 0.3, 101);
    zoom.attack = 0.05;
    zoom.sustain = 0.3;
    zoom.resonance = 1.5;
    l.Add(zoom);
    ToneDef engine = Sweep(Wave::Saw, 200, 800, 0.4, 0.3);
    engine.filter = FilterKind::LowPass;
    engine.cutoff = 2500;
    engine.tremoloRate = 30;
    engine.tremoloDepth = 0.5;
    l.Add(engine, 0, 0.3f);
    return l.Done(0.75f);
}

/// Two raspy caws.
Sound Raven() {
    Layers l;
    for (int caw = 0; caw < 2; ++caw) {
        ToneDef voice = Sweep(Wave::Saw, 620, 480, 0.22, 0.15);
        voice.attack = 0.01;
        voice.sustain = 0.5;
        voice.filter = FilterKind::BandPass;
        voice.cutoff = 1300;
        voice.resonance = 2.5;
        voice.drive = 2;
        voice.vibratoRate = 35;
        voice.vibratoDepth = 0.6;
        l.Add(voice, caw * 0.28);
        ToneDef rasp = Noise(FilterKind::BandPass, 1500, 0, 0.2, 0.12, 111 + static_cast<std::uint32_t>(caw));
        l.Add(rasp, caw * 0.28, 0.3f);
    }
    return l.Done(0.8f);
}

/// A splash with bubbles: a fish leaps or lands.
Sound Whale() {
    Layers l;
    ToneDef splash = Noise(FilterKind::LowPass, 3000, 500, 0.45, 0.15, 121);
    splash.attack = 0.01;
    l.Add(splash, 0, 0.8f);
    l.Add(Thump(180, 90, 0.2, 0.08), 0, 0.5f);
    Random random(122);
    for (int i = 0; i < 6; ++i) {
        const double pitch = random.Range(300, 700);
        l.Add(Sweep(Wave::Sine, pitch, pitch * 2.5, random.Range(0.05, 0.08), 0.03), random.Range(0.05, 0.4), 0.4f);
    }
    return l.Done(0.8f);
}

/// A short buzz of wings.
Sound Bee() {
    Layers l;
    for (double pitch : {210.0, 214.0}) {
        ToneDef buzz = Sweep(Wave::Saw, pitch, 0, 0.4, 0.3);
        buzz.attack = 0.03;
        buzz.sustain = 0.6;
        buzz.release = 0.08;
        buzz.vibratoRate = 9;
        buzz.vibratoDepth = 0.7;
        buzz.tremoloRate = 45;
        buzz.tremoloDepth = 0.6;
        buzz.filter = FilterKind::BandPass;
        buzz.cutoff = 900;
        buzz.resonance = 1.5;
        l.Add(buzz, 0, 0.6f);
    }
    return l.Done(0.7f);
}

/// A brass fanfare ending on a held chord with a cymbal and glitter: level complete.
Sound WinGame() {
    Layers l;
    struct Step {
        const char* note;
        double at, length;
    };
    for (const Step& s : {Step{"G4", 0.0, 0.12}, Step{"C5", 0.13, 0.12}, Step{"E5", 0.26, 0.12}, Step{"G5", 0.39, 0.24},
                          Step{"E5", 0.66, 0.12}, Step{"G5", 0.79, 0.12}}) {
        l.Add(Brass(Note(s.note), s.length), s.at);
        l.Add(Brass(Tone::Transpose(Note(s.note), 0.08), s.length), s.at, 0.5f); // detuned twin: a fuller section
    }
    for (const char* note : {"C5", "E5", "G5", "C6"}) {
        l.Add(Brass(Note(note), 1.1), 0.95, 0.7f);
        l.Add(Brass(Tone::Transpose(Note(note), -0.08), 1.1), 0.95, 0.35f);
    }
    l.Add(Noise(FilterKind::HighPass, 6000, 0, 1.0, 0.25, 131), 0.95, 0.12f);
    Glitter(l, 132, 12, 0.95, 0.8, 0.2f);
    return l.Done(0.85f);
}

/// A sad, sliding "wah wah wah waah".
Sound LoseGame() {
    Layers l;
    struct Step {
        const char* note;
        double at, length;
    };
    for (const Step& s : {Step{"G4", 0.0, 0.3}, Step{"F#4", 0.33, 0.3}, Step{"F4", 0.66, 0.3}, Step{"E4", 1.0, 0.9}}) {
        ToneDef wah = Sweep(Wave::Square, Note(s.note), Tone::Transpose(Note(s.note), -0.6), s.length, 0.4);
        wah.attack = 0.02;
        wah.sustain = 0.7;
        wah.release = 0.1;
        wah.filter = FilterKind::LowPass;
        wah.cutoff = 500;
        wah.endCutoff = 1600;
        wah.resonance = 2;
        if (s.length > 0.5) {
            wah.vibratoRate = 5;
            wah.vibratoDepth = 0.3;
        }
        l.Add(wah, s.at);
    }
    return l.Done(0.75f);
}

} // namespace

std::vector<Recipe> EffectRecipes::All() {
    return {
        {"ButtonClose", ButtonClose},
        {"ButtonOpen", ButtonOpen},
        {"ButtonChangeScene", ButtonChangeScene},
        {"Wrong", Wrong},
        {"Coin", Coin},
        {"StartMove", StartMove},
        {"SnakeTurn", SnakeTurn},
        {"SnakeDamage", SnakeDamage},
        {"SnakeDie", SnakeDie},
        {"GetStar", [] { return StarChime({"E6", "B6", "E7"}, 141, 10); }},
        {"GetFood", GetFood},
        {"GetShield", GetShield},
        {"BreakShield", BreakShield},
        {"GetRevert", GetRevert},
        {"Teleport", Teleport},
        {"Explose", Explose},
        {"Crack", Crack},
        {"GateOpen", GateOpen},
        {"Confirm", Confirm},
        {"Success", Success},
        {"MonsterDie", MonsterDie},
        {"Slow", Slow},
        {"Punch", Punch},
        {"RunFast", RunFast},
        {"Raven", Raven},
        {"Whale", Whale},
        {"Bee", Bee},
        {"Star1", [] { return StarChime({"C6"}, 151, 4); }},
        {"Star2", [] { return StarChime({"E6"}, 152, 6); }},
        {"Star3", [] { return StarChime({"G6", "C7"}, 153, 10); }},
        {"WinGame", WinGame},
        {"LoseGame", LoseGame},
    };
}

} // namespace qt::soundgen
