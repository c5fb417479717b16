// SoundManager with the clips the build synthesised, in silent mode: the audio sources keep time
// on the audio clock exactly as with a device, so what would sound is what the players report.

#include "core/UserData.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "presentation/SoundManager.h"
#include "tests/support/LevelScene.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qt {
namespace {

// Each test makes a call on the sound manager, moves the audio clock with the test world, then
// reads clip, time, volume and play state from the audio sources. The fixture gives every test a
// fresh player record, and Create writes the music and effects switches into it before asking for
// the manager, because the manager takes them up on creation. Music shares one looping source,
// while each effect has its own player, reached through Player. Positions are compared within
// kTolerance, in seconds.
constexpr float kTolerance = 1e-3f;

// The level tune is picked at random, so a test can only ask whether the clip belongs to the set.
// The clip is checked first because a source without one has no name to compare.
bool IsGameMusic(const AudioSource* music) {
    const auto& names = SoundManager::GameMusic;
    return music->clip() && std::any_of(names.begin(), names.end(), [&](SoundID id) {
               return music->clip()->name() == SoundManager::ClipName(id);
           });
}

// The world is a member, so it exists before SetUp runs and is destroyed only after TearDown.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioDevice::SetSilent(true);
        // The record is a singleton that outlives a test, so switches left by the previous one
        // must be wiped before a manager reads them.
        UserData::Instance() = UserData();
        UserData::Instance().Reset();
    }
    void TearDown() override {
        // Search path and clip cache are static. The missing-clip test points the path at its own
        // data directory, and without this step later tests would look there too.
        AudioClip::SetSearchPath("");
        AudioClip::ClearCache();
    }

    /// The manager, created with the switches of the player record as given.
    SoundManager* Create(bool musicOn = true, bool effectsOn = true) {
        UserData::Instance().SetBGMOn(musicOn);
        UserData::Instance().SetSFXOn(effectsOn);
        return SoundManager::Instance();
    }
    AudioSource* Player(SoundID id) { return SoundManager::Instance()->EffectPlayer(id); }
    // Works for effects with a loaded clip only: a music identifier has no effect player, and
    // neither pointer is checked here.
    float Length(SoundID id) { return Player(id)->clip()->length(); }

    test::TestWorld w;
};

TEST_F(SoundManagerTest, EveryIdentifierFindsItsClipMusicOnTheMusicPlayerEffectsOnTheirOwn) {
    SoundManager* sounds = Create();
    for (int index = 0; index < static_cast<int>(SoundID::Count); ++index) {
        const auto id = static_cast<SoundID>(index);
        const std::string name(SoundManager::ClipName(id));
        SCOPED_TRACE(name);
        ASSERT_FALSE(name.empty());
        // The split relies on the order of the enum: music identifiers come first, up to and
        // including MainGame4, and effects fill the rest up to Count. A tune added after MainGame4
        // would be tested as an effect.
        if (index <= static_cast<int>(SoundID::MainGame4)) {
            EXPECT_EQ(sounds->EffectPlayer(id), nullptr);
            EXPECT_FALSE(sounds->PlaySound(id, SoundType::Replace)) << "music has no effect player";
            ASSERT_TRUE(sounds->PlayMusic(id));
            EXPECT_EQ(sounds->musicSource()->clip()->name(), name);
            EXPECT_TRUE(sounds->musicSource()->isPlaying());
            EXPECT_TRUE(sounds->musicSource()->loop());
        } else {
            AudioSource* player = sounds->EffectPlayer(id);
            ASSERT_NE(player, nullptr);
            EXPECT_EQ(player->clip()->name(), name);
            EXPECT_GT(player->clip()->length(), 0.0f);
            EXPECT_FALSE(player->isPlaying()) << "nothing plays on creation";
            EXPECT_FALSE(sounds->PlayMusic(id)) << "an effect is no tune";
        }
    }
    EXPECT_EQ(SoundManager::ClipName(SoundID::Count), "");
}

TEST_F(SoundManagerTest, WithEffectsOffNothingPlaysAndSwitchingThemOnPlaysButtonOpen) {
    SoundManager* sounds = Create(true, false);
    EXPECT_FALSE(sounds->SoundEnabled());
    EXPECT_FALSE(sounds->PlaySound(SoundID::GetFood, SoundType::Replace));
    EXPECT_FALSE(sounds->PlayRandomSound({SoundID::GetFood}));
    // The click is a static call without a result, so the ButtonClose player is inspected below
    // instead.
    SoundManager::PlayButtonClick();
    EXPECT_FALSE(Player(SoundID::GetFood)->isPlaying());
    EXPECT_FALSE(Player(SoundID::ButtonClose)->isPlaying());

    sounds->SetFXEnable(true);
    EXPECT_TRUE(Player(SoundID::ButtonOpen)->isPlaying()) << "switching on plays ButtonOpen at once";
    EXPECT_TRUE(sounds->PlaySound(SoundID::GetFood, SoundType::Replace));

    // GetFood was started just above and no time has passed, so it is still in mid-play when the
    // switch goes off; only new plays are refused.
    sounds->SetFXEnable(false);
    EXPECT_TRUE(Player(SoundID::GetFood)->isPlaying()) << "running effects are not stopped";
    EXPECT_FALSE(sounds->PlaySound(SoundID::GetStar, SoundType::Replace));
}

// With a clip of length L, the second call comes at L/2. Replace rewinds the player and ends at
// 1.5 L; New leaves the first play alone and adds one that also ends at 1.5 L; Only drops the
// second call, so all is quiet after L. The checks fall at L + 0.05 and 1.5 L + 0.05, which needs
// a clip longer than 0.1 s.
TEST_F(SoundManagerTest, ASecondPlayHalfwayRestartsOverlapsOrIsIgnoredByItsType) {
    struct Case {
        SoundType type;
        bool restarts;          // the player's own play starts again
        bool soundsAfterFirst;  // something still sounds just after the first play's end
    };
    const Case cases[] = {
        {SoundType::Replace, true, true},
        {SoundType::New, false, true},
        {SoundType::Only, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Every case runs in a world of its own, so no play is left over from the case before;
        // time is moved through this world, not the fixture's.
        test::TestWorld world;
        SoundManager* sounds = Create();
        const float length = Length(SoundID::GetFood);
        AudioSource* player = Player(SoundID::GetFood);

        ASSERT_TRUE(sounds->PlaySound(SoundID::GetFood, SoundType::Replace));
        world.Seconds(length / 2);
        const float before = player->time();
        // True is expected even for Only, which starts nothing here: the result does not tell
        // whether a new play began.
        ASSERT_TRUE(sounds->PlaySound(SoundID::GetFood, c.type));
        // For New the player's time still follows the first play, so the overlapping one shows
        // only through isPlaying after L.
        EXPECT_NEAR(player->time(), c.restarts ? 0.0f : before, kTolerance);
        EXPECT_FALSE(player->loop());

        world.Seconds(length / 2 + 0.05);
        EXPECT_EQ(player->isPlaying(), c.soundsAfterFirst);
        world.Seconds(length / 2);
        EXPECT_FALSE(player->isPlaying()) << "every play ends with its clip";
    }
}

TEST_F(SoundManagerTest, LoopStartsOrKeepsThePlayLoopingAndReplaceEndsTheLoop) {
    SoundManager* sounds = Create();
    AudioSource* stopped = Player(SoundID::RunFast);
    AudioSource* running = Player(SoundID::Bee);
    const float stoppedLength = Length(SoundID::RunFast), runningLength = Length(SoundID::Bee);

    ASSERT_TRUE(sounds->PlaySound(SoundID::Bee, SoundType::Replace));
    w.Seconds(runningLength / 2);
    const float runningAt = running->time();
    ASSERT_TRUE(sounds->PlaySound(SoundID::RunFast, SoundType::Loop));
    ASSERT_TRUE(sounds->PlaySound(SoundID::Bee, SoundType::Loop));
    EXPECT_NEAR(running->time(), runningAt, kTolerance) << "a running play goes on";
    EXPECT_TRUE(stopped->loop() && running->loop());

    // Two and a half times the longer clip carries both players past their ends at least twice, so
    // a play that did not loop would have stopped.
    w.Seconds(2.5 * std::max(stoppedLength, runningLength));
    EXPECT_TRUE(stopped->isPlaying() && running->isPlaying()) << "both loop past their ends";

    ASSERT_TRUE(sounds->PlaySound(SoundID::RunFast, SoundType::Replace));
    EXPECT_FALSE(stopped->loop());
    EXPECT_NEAR(stopped->time(), 0.0f, kTolerance) << "Replace restarts the looping play";
    w.Seconds(stoppedLength + 0.05);
    EXPECT_FALSE(stopped->isPlaying()) << "and it ends once";
    EXPECT_TRUE(running->isPlaying());
    sounds->StopAllSounds();
    EXPECT_FALSE(running->isPlaying());
}

TEST_F(SoundManagerTest, ADelayedEffectStartsAfterItsDelayAndStopSoundEndsIt) {
    SoundManager* sounds = Create();
    AudioSource* player = Player(SoundID::WinGame);
    ASSERT_TRUE(sounds->PlaySound(SoundID::WinGame, SoundType::Replace, 0.5f));
    // The clock stands at 0.45 s, short of the 0.5 s delay. The next step brings it to 0.6 s,
    // about 0.1 s into the clip, which leaves a margin over the 0.05 checked.
    w.Seconds(0.45);
    EXPECT_FLOAT_EQ(player->time(), 0.0f) << "still waiting";
    w.Seconds(0.15);
    EXPECT_GT(player->time(), 0.05f);
    sounds->StopSound(SoundID::WinGame);
    EXPECT_FALSE(player->isPlaying());
}

// SetMusicEnable, used here, stops the music or starts a tune. The similarly named SetMusicEnabled
// only mutes and unmutes the source, as the volume test shows, so the two must not be swapped.
TEST_F(SoundManagerTest, MusicSwitchStopsTheMusicAndOnStartsALevelTuneNotTheMenuTune) {
    SoundManager* sounds = Create();
    AudioSource* music = sounds->musicSource();
    ASSERT_TRUE(sounds->PlayMusic(SoundID::MainMenu));
    EXPECT_FLOAT_EQ(music->volume(), 1.0f);

    sounds->SetMusicEnable(false);
    EXPECT_FALSE(music->isPlaying());
    ASSERT_TRUE(sounds->PlayMusic(SoundID::MainMenu)) << "a new scene's music still starts";
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume(), 0.0f) << "silently";
    // Music must be at rest before the switch goes on; otherwise the menu tune still running would
    // satisfy the isPlaying check by itself.
    sounds->StopMusic();

    sounds->SetMusicEnable(true);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(IsGameMusic(music)) << music->clip()->name();
    EXPECT_FLOAT_EQ(music->volume(), 1.0f);
    EXPECT_TRUE(Player(SoundID::ButtonOpen)->isPlaying());
}

TEST_F(SoundManagerTest, MusicOffInTheRecordPlaysTheLevelTuneSilently) {
    SoundManager* sounds = Create(false, true);
    EXPECT_FALSE(sounds->MusicEnabled());
    ASSERT_TRUE(sounds->PlayRandomMusic(SoundManager::GameMusic));
    EXPECT_TRUE(IsGameMusic(sounds->musicSource()));
    EXPECT_FLOAT_EQ(sounds->musicSource()->volume(), 0.0f);
}

TEST_F(SoundManagerTest, VolumesClampAndTheSwitchSettersMuteOrDisableWithoutStartingAnything) {
    SoundManager* sounds = Create();
    AudioSource* music = sounds->musicSource();
    ASSERT_TRUE(sounds->PlayMusic(SoundID::MainGame2));
    sounds->SetMusicVolume(2);
    EXPECT_FLOAT_EQ(sounds->MusicVolume(), 1.0f);
    sounds->SetMusicVolume(0.4f);
    EXPECT_FLOAT_EQ(music->volume(), 0.4f);

    sounds->SetMusicEnabled(false);
    EXPECT_FLOAT_EQ(music->volume(), 0.0f);
    EXPECT_TRUE(music->isPlaying()) << "muted, not stopped";
    // A volume set while music is off is remembered but not applied: the source stays at 0 and
    // takes 0.7 when music is enabled again.
    sounds->SetMusicVolume(0.7f);
    EXPECT_FLOAT_EQ(music->volume(), 0.0f) << "the volume waits for music to be on";
    sounds->SetMusicEnabled(true);
    EXPECT_FLOAT_EQ(music->volume(), 0.7f);

    // Negative values clamp to 0, as 2 clamped to 1 for music. Two different players are read,
    // Coin and then Star3, because the volume applies across effect players.
    sounds->SetSoundVolume(-1);
    EXPECT_FLOAT_EQ(sounds->SoundVolume(), 0.0f);
    EXPECT_FLOAT_EQ(Player(SoundID::Coin)->volume(), 0.0f);
    sounds->SetSoundVolume(0.5f);
    EXPECT_FLOAT_EQ(Player(SoundID::Star3)->volume(), 0.5f);

    ASSERT_TRUE(sounds->PlaySound(SoundID::Coin, SoundType::Replace));
    sounds->SetSoundEnabled(false);
    EXPECT_FALSE(Player(SoundID::Coin)->enabled());
    EXPECT_FALSE(Player(SoundID::Coin)->isPlaying()) << "a disabled player stops";
    // Enabling the players again does not resume what disabling them cut off.
    sounds->SetSoundEnabled(true);
    EXPECT_TRUE(Player(SoundID::Coin)->enabled());
    EXPECT_FALSE(Player(SoundID::Coin)->isPlaying());
}

TEST_F(SoundManagerTest, OneOfTheListIsPlayedAtRandom) {
    SoundManager* sounds = Create();
    ASSERT_TRUE(sounds->PlayRandomSound({SoundID::Star1, SoundID::Star2}));
    // Two booleans differ only when one is true and the other false, so this fails both when
    // neither star plays and when both do.
    EXPECT_NE(Player(SoundID::Star1)->isPlaying(), Player(SoundID::Star2)->isPlaying()) << "exactly one";
    EXPECT_FALSE(sounds->PlayRandomSound({SoundID::MainMenu}));
    EXPECT_FALSE(sounds->PlayRandomMusic({SoundID::GetFood}));
}

TEST_F(SoundManagerTest, ApplicationPauseHoldsEverySoundUntilResume) {
    SoundManager* sounds = Create();
    AudioSource* player = Player(SoundID::WinGame);
    ASSERT_TRUE(sounds->PlaySound(SoundID::WinGame, SoundType::Replace));
    ASSERT_TRUE(sounds->PlayMusic(SoundID::MainMenu));
    w.Seconds(0.1);
    w.world().SendApplicationPause(true);
    EXPECT_TRUE(AudioListener::pause());
    const float effectAt = player->time(), musicAt = sounds->musicSource()->time();
    // A full second is far beyond the tolerance, so a source that kept running during the pause
    // would be noticed.
    w.Seconds(1);
    EXPECT_NEAR(player->time(), effectAt, kTolerance);
    EXPECT_NEAR(sounds->musicSource()->time(), musicAt, kTolerance);

    w.world().SendApplicationPause(false);
    EXPECT_FALSE(AudioListener::pause());
    w.Seconds(0.1);
    // The tolerance is wider here, since the clock moves in frames of about 0.017 s and the resume
    // may cost part of one.
    EXPECT_NEAR(player->time(), effectAt + 0.1f, 0.02f);
}

TEST_F(SoundManagerTest, MissingClipsAreSilentWithALogLine) {
    // Order matters: clips are looked up while the manager is being created, so the cache must be
    // empty, the path changed and the log captured before Create. A cached clip could be found
    // whatever the path.
    AudioClip::ClearCache();
    AudioClip::SetSearchPath(w.dataDir().string());
    test::LogCapture log;
    SoundManager* sounds = Create();
    EXPECT_TRUE(log.Contains("SoundManager: no clip for GetFood")) << "one line per missing clip";
    EXPECT_TRUE(log.Contains("SoundManager: no clip for MainMenu"));
    EXPECT_FALSE(sounds->PlaySound(SoundID::GetFood, SoundType::Replace));
    EXPECT_FALSE(sounds->PlayMusic(SoundID::MainMenu));
    EXPECT_FALSE(sounds->musicSource()->isPlaying());
    // Switching on normally starts a level tune and ButtonOpen; without clips both calls must
    // simply pass.
    sounds->SetMusicEnable(true);
    sounds->SetFXEnable(true);
    EXPECT_FALSE(sounds->musicSource()->isPlaying());
}

TEST_F(SoundManagerTest, UnknownIdentifiersTypesAndEmptyListsPlayNothingWithALogLine) {
    test::LogCapture log;
    SoundManager* sounds = Create();
    EXPECT_FALSE(sounds->PlaySound(static_cast<SoundID>(99), SoundType::Replace));
    EXPECT_TRUE(log.Contains("PlaySound of unknown sound 99"));
    EXPECT_FALSE(sounds->PlayMusic(static_cast<SoundID>(-1)));
    // An unknown type still returns true though nothing plays, so callers cannot take the result
    // as proof of sound.
    EXPECT_TRUE(sounds->PlaySound(SoundID::GetFood, static_cast<SoundType>(7))) << "the player exists";
    EXPECT_FALSE(Player(SoundID::GetFood)->isPlaying());
    EXPECT_TRUE(log.Contains("unknown sound type 7 for GetFood"));
    EXPECT_FALSE(sounds->PlayRandomMusic({}));
    EXPECT_TRUE(log.Contains("PlayRandomMusic of an empty list"));
    EXPECT_FALSE(sounds->PlayRandomSound({}));
    EXPECT_TRUE(log.Contains("PlayRandomSound of an empty list"));
}

TEST_F(SoundManagerTest, ALevelStartsALevelTuneAndTheFirstTapPlaysStartMove) {
    test::LevelScene scene;
    scene.Place("StartPoint", {0, 0}, test::LevelScene::Direction::Right);
    scene.Place("EndPoint", {3, 0}, test::LevelScene::Direction::Right);
    scene.Begin();
    // The manager is fetched only after the level has begun, and the test never calls PlayMusic,
    // so the tune must come from the level itself.
    SoundManager* sounds = SoundManager::Instance();
    EXPECT_TRUE(sounds->musicSource()->isPlaying());
    EXPECT_TRUE(IsGameMusic(sounds->musicSource()));
    scene.Tap();
    EXPECT_TRUE(sounds->EffectPlayer(SoundID::StartMove)->isPlaying());
}

} // namespace
} // namespace qt
