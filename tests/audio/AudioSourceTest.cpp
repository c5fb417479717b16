// Audio sources in silent mode: plays, restarts, loops, one-shots, delays and pauses are tracked
// on the audio clock exactly as with a sound device, which is what these tests observe.

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "tests/audio/WavFile.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace qt {
namespace {

// Lengths that fall between 60 Hz frames, so "just before" and "just after" are one frame apart.
constexpr int kShortFrames = 13452; // 0.30503 s at 44.1 kHz
// At 60 Hz this ends between frame 30 (0.5 s) and frame 31 (0.517 s), as the short clip ends
// between frames 18 (0.3 s) and 19 (0.317 s).
constexpr int kLongFrames = 22272;  // 0.50503 s
constexpr double kShort = kShortFrames / 44100.0;
constexpr double kLong = kLongFrames / 44100.0;
// A frame lasts about 0.0167 s, so this absorbs rounding but still fails a time that is one frame
// off.
constexpr float kTolerance = 1e-3f;

class AudioSourceTest : public ::testing::Test {
protected:
    // The cache is emptied first because clips are looked up by name: a "Short" kept from an
    // earlier test would hide the file written here. Both files must exist before the loads at the
    // end.
    void SetUp() override {
        AudioDevice::SetSilent(true);
        AudioClip::ClearCache();
        AudioClip::SetSearchPath(w.dataDir().string());
        test::WavFile::WriteTone((w.dataDir() / "Short.wav").string(), kShortFrames);
        test::WavFile::WriteTone((w.dataDir() / "Long.wav").string(), kLongFrames);
        shortClip = AudioClip::Load("Short");
        longClip = AudioClip::Load("Long");
    }
    // The search path and the cache are shared by the whole process, so they are reset to keep
    // later tests from depending on this test's folder.
    void TearDown() override {
        AudioClip::SetSearchPath("");
        AudioClip::ClearCache();
    }

    // The object's name matters where a test looks for it in the log: the default "Speaker" is
    // what the inactive-source test expects to find there.
    AudioSource* MakeSource(const std::shared_ptr<AudioClip>& clip, const std::string& name = "Speaker") {
        auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
        source->SetClip(clip);
        return source;
    }

    // Declared before the clips, so it exists when SetUp writes into its data folder and is
    // destroyed after the clip pointers are released.
    test::TestWorld w;
    std::shared_ptr<AudioClip> shortClip, longClip;
};

TEST_F(AudioSourceTest, ClipsLoadFromTheSearchPathOnceAndKnowTheirLength) {
    ASSERT_TRUE(shortClip->loaded());
    EXPECT_EQ(shortClip->name(), "Short");
    EXPECT_NEAR(shortClip->length(), kShort, 1e-4);
    EXPECT_NEAR(longClip->length(), kLong, 1e-4);
    EXPECT_EQ(AudioClip::Load("Short"), shortClip) << "the cache hands out the same clip";
    EXPECT_TRUE(AudioClip::Load((w.dataDir() / "Long.wav").string())->loaded()) << "absolute paths work too";
}

TEST_F(AudioSourceTest, PlayLastsTheClipsLengthAndPlayAgainRestarts) {
    AudioSource* source = MakeSource(shortClip);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    w.Seconds(0.2);
    EXPECT_NEAR(source->time(), 0.2f, kTolerance);

    source->Play();
    EXPECT_FLOAT_EQ(source->time(), 0.0f) << "a running play restarts from the beginning";
    // This is 0.5 s after the first Play(), which alone would have ended at 0.305 s, so a source
    // still playing here proves the restart.
    w.Seconds(0.3);
    EXPECT_TRUE(source->isPlaying()) << "the first play would have ended by now";
    EXPECT_NEAR(source->time(), 0.3f, kTolerance);
    // One more frame brings the second play to about 0.317 s, past the clip's 0.305 s. After the
    // end, time() reads 0 again.
    w.Frames(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, LoopRepeatsUntilSwitchedOffThenEndsWithItsRound) {
    AudioSource* source = MakeSource(shortClip);
    source->SetLoop(true);
    source->Play();
    w.Seconds(1.0);
    ASSERT_TRUE(source->isPlaying());
    // Three full rounds take 0.915 s, so at 1.0 s the source is about 0.085 s into its fourth.
    EXPECT_NEAR(source->time(), std::fmod(1.0, kShort), kTolerance) << "time wraps with each round";

    source->SetLoop(false); // in the fourth round, which ends at 4 x 0.305 = 1.22 s
    w.Seconds(0.2);
    EXPECT_TRUE(source->isPlaying());
    // One frame would only reach 1.217 s, just short of the round's end at 1.220 s; the second
    // reaches 1.233 s.
    w.Frames(2);
    EXPECT_FALSE(source->isPlaying());
}

// The loop flag is read while the clip runs, not just when Play() is called. At 0.7 s two rounds
// (0.610 s) are over, so the expected time is about 0.090 s into the third.
TEST_F(AudioSourceTest, LoopSwitchedOnDuringAPlayCarriesItPastItsEnd) {
    AudioSource* source = MakeSource(shortClip);
    source->Play();
    w.Seconds(0.2);
    source->SetLoop(true);
    w.Seconds(0.5);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), std::fmod(0.7, kShort), kTolerance);
}

// Pins the difference between two queries: isPlaying() counts one-shots as well, while time()
// follows the main play alone.
TEST_F(AudioSourceTest, OneShotsOverlapThePlayAndOutliveItsRestart) {
    AudioSource* source = MakeSource(shortClip);
    source->Play();
    w.Seconds(0.2);
    source->PlayOneShot(longClip); // sounds until 0.2 + 0.505 = 0.705 s
    w.Seconds(0.05);
    source->Play(); // restarts the main play only; ends at 0.25 + 0.305 = 0.555 s
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    w.Seconds(0.35); // 0.6 s
    EXPECT_TRUE(source->isPlaying()) << "the one-shot still sounds";
    EXPECT_FLOAT_EQ(source->time(), 0.0f) << "the main play is over";
    w.Seconds(0.12); // 0.72 s
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, StopEndsThePlayAndEveryOneShot) {
    AudioSource* source = MakeSource(shortClip);
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(longClip);
    source->PlayOneShot(longClip);
    w.Seconds(0.1);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // At 0.2 s the loop and both 0.505 s one-shots would still be sounding without the Stop(), so
    // this shows that none of them comes back.
    w.Seconds(0.1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayDelayedStartsAfterTheDelayInRealTimeNotGameTime) {
    Time::SetTimeScale(0); // game time stands still; the audio clock does not
    AudioSource* source = MakeSource(shortClip);
    source->PlayDelayed(0.255f); // sounds from 0.255 s to 0.560 s
    EXPECT_TRUE(source->isPlaying()) << "a scheduled play counts as playing";
    w.Seconds(0.2);
    EXPECT_FLOAT_EQ(source->time(), 0.0f) << "still waiting";
    w.Seconds(0.1);
    EXPECT_NEAR(source->time(), 0.3f - 0.255f, kTolerance);
    // This reaches 0.55 s, just before the end at 0.560 s; the single frame after it reaches 0.567
    // s.
    w.Seconds(0.25);
    EXPECT_TRUE(source->isPlaying());
    w.Frames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsOneSourceWhereItIs) {
    AudioSource* held = MakeSource(shortClip, "Held");
    AudioSource* other = MakeSource(shortClip, "Other");
    held->Play();
    other->Play();
    w.Seconds(0.1);
    held->Pause();
    EXPECT_FALSE(held->isPlaying());
    w.Seconds(0.5);
    EXPECT_FALSE(other->isPlaying()) << "the other source ran to its end";
    EXPECT_NEAR(held->time(), 0.1f, kTolerance);

    held->UnPause();
    EXPECT_TRUE(held->isPlaying());
    // The 0.5 s spent paused does not count: 0.1 s before the pause and 0.2 s after it make 0.3 s,
    // and one more frame passes the clip's end.
    w.Seconds(0.2);
    EXPECT_TRUE(held->isPlaying()) << "0.3 s of its 0.305 s played";
    w.Frames(1);
    EXPECT_FALSE(held->isPlaying());
}

// Unlike Pause() on a single source, which makes isPlaying() false, the listener's pause leaves it
// true for a running play, a waiting one and one begun during the pause.
TEST_F(AudioSourceTest, PauseOfAllAudioFreezesPlaysDelaysAndNewPlays) {
    AudioSource* playing = MakeSource(shortClip, "Playing");
    AudioSource* delayed = MakeSource(shortClip, "Delayed");
    playing->Play();
    delayed->PlayDelayed(0.1f);
    w.Seconds(0.05);
    AudioListener::SetPause(true);
    AudioSource* late = MakeSource(shortClip, "Late");
    late->Play();
    w.Seconds(1.0);
    EXPECT_TRUE(AudioListener::pause());
    for (AudioSource* source : {playing, delayed, late}) EXPECT_TRUE(source->isPlaying()) << source->name();
    EXPECT_NEAR(playing->time(), 0.05f, kTolerance);
    EXPECT_FLOAT_EQ(delayed->time(), 0.0f);
    EXPECT_FLOAT_EQ(late->time(), 0.0f);

    AudioListener::SetPause(false);
    // Each source resumes where it stood: `playing` goes from 0.05 s to 0.15 s, `delayed` waits
    // out the remaining 0.05 s of its delay and then plays for 0.05 s, and `late` starts from 0
    // and reaches 0.1 s.
    w.Seconds(0.1);
    EXPECT_NEAR(playing->time(), 0.15f, kTolerance);
    EXPECT_NEAR(delayed->time(), 0.05f, kTolerance);
    EXPECT_NEAR(late->time(), 0.1f, kTolerance);
}

TEST_F(AudioSourceTest, AnInactiveSourceStopsAndRefusesToPlay) {
    AudioSource* source = MakeSource(shortClip);
    // Looping rules out a natural end, so only the deactivation can explain why the source is
    // silent below.
    source->SetLoop(true);
    source->Play();
    w.Frames(1);
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());

    test::LogCapture log;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains("Speaker")) << "the refusal names the object";
}

TEST_F(AudioSourceTest, MissingOrBrokenFilesAreSilentWithALogLineNamingThem) {
    struct Case {
        const char* file;
        const char* contents; // nullptr: the file does not exist
    };
    const Case cases[] = {
        {"Missing.wav", nullptr},
        {"Garbage.wav", "this is not a sound"},
        {"Truncated.wav", "RIFF\x24\x00\x00\x00WAVEfmt "},
        {"Empty.ogg", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto path = w.dataDir() / c.file;
        // A null `contents` leaves the file absent, while an empty string still creates a file of
        // zero bytes; these are separate cases.
        if (c.contents) std::ofstream(path, std::ios::binary) << c.contents;
        test::LogCapture log;
        // Load() returns a usable clip object even on failure, so the code asks loaded() instead
        // of testing the pointer, and sources can be given such a clip.
        auto clip = AudioClip::Load(c.file);
        EXPECT_FALSE(clip->loaded());
        EXPECT_FLOAT_EQ(clip->length(), 0.0f);
        EXPECT_TRUE(log.Contains(c.file)) << (log.lines().empty() ? "no log line" : log.lines().front());

        AudioSource* source = MakeSource(clip);
        source->PlayOneShot(clip);
        source->Play();
        w.Frames(1);
        EXPECT_FALSE(source->isPlaying());
    }
}

} // namespace
} // namespace qt
