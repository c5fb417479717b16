#pragma once
// The game's background music and sound effects, each named by a SoundID. One music player loops
// one of the five tunes; every effect has a player of its own, so different effects overlap freely
// while a repeated one restarts, is ignored or overlaps itself as its SoundType says. The music and
// effect switches start from the player record (UserData BGMOn / SFXOn).
//
// Clips are loaded by the identifier's name ("GetFood") from the audio search path
// (AudioClip::SearchPath). An identifier whose clip is missing gets no player: it stays silent and
// its plays answer false, with a log line at creation.

#include "core/Singleton.h"

#include <map>
#include <memory>
#include <random>
#include <string_view>
#include <vector>

namespace qt {

class AudioClip;
class AudioSource;

/// The game's sounds: 0 to 4 music, 5 to 36 effects.
enum class SoundID {
    MainMenu = 0,
    MainGame1 = 1,
    MainGame2 = 2,
    MainGame3 = 3,
    MainGame4 = 4,
    ButtonClose = 5,
    ButtonOpen = 6,
    ButtonChangeScene = 7,
    Wrong = 8,
    Coin = 9,
    StartMove = 10,
    SnakeTurn = 11,
    SnakeDamage = 12,
    SnakeDie = 13,
    GetStar = 14,
    GetFood = 15,
    GetShield = 16,
    BreakShield = 17,
    GetRevert = 18,
    Teleport = 19,
    Explose = 20,
    Crack = 21,
    GateOpen = 22,
    Confirm = 23,
    Success = 24,
    MonsterDie = 25,
    Slow = 26,
    Punch = 27,
    RunFast = 28,
    Raven = 29,
    Whale = 30,
    Bee = 31,
    Star1 = 32,
    Star2 = 33,
    Star3 = 34,
    WinGame = 35,
    LoseGame = 36,
    /// The number of identifiers; not a sound.
    Count = 37,
};

/// What a repeated effect does while its player is still playing.
enum class SoundType {
    Replace = 0, ///< restarts the clip
    New = 1,     ///< plays an overlapping copy
    Only = 2,    ///< keeps the running play
    Loop = 3,    ///< keeps it, now looping
};

/// The persistent music and effects manager.
class SoundManager : public Singleton<SoundManager> {
public:
    /// The four level tunes, of which a level start and the music switch pick one.
    static const std::vector<SoundID> GameMusic;

    /// The identifier's name, which is also its clip's file name ("GetFood"); "" when out of range.
    static std::string_view ClipName(SoundID id);

    /// Plays an effect as `type` says, starting after `delay` seconds of real time (Replace, Only,
    /// Loop); false when effects are off or the id has no effect player.
    bool PlaySound(SoundID id, SoundType type, float delay = 0);
    /// PlaySound of one of the ids, chosen at random, with Replace and no delay.
    bool PlayRandomSound(const std::vector<SoundID>& ids);
    /// Plays the id's tune from its start, looping, silently while music is off; false when the id
    /// has no music clip.
    bool PlayMusic(SoundID id);
    /// PlayMusic of one of the ids, chosen at random.
    bool PlayRandomMusic(const std::vector<SoundID>& ids);
    /// Stops that effect's player.
    void StopSound(SoundID id);
    /// Stops every effect player.
    void StopAllSounds();
    /// Stops the music.
    void StopMusic();

    /// The settings popups' music switch: off stops the music, on starts a random level tune and
    /// plays ButtonOpen.
    void SetMusicEnable(bool enable);
    /// The settings popups' effects switch: on plays ButtonOpen; running effects go on when off.
    void SetFXEnable(bool enable);

    float MusicVolume() const { return musicVolume; }
    /// Clamped to 0..1; reaches the music player only while music is on.
    void SetMusicVolume(float volume);
    float SoundVolume() const { return soundVolume; }
    /// Clamped to 0..1 and applied to every effect player.
    void SetSoundVolume(float volume);
    bool MusicEnabled() const { return isMusicEnabled; }
    /// Mutes or unmutes the music (volume 0 or MusicVolume) without stopping or starting it.
    void SetMusicEnabled(bool enabled);
    bool SoundEnabled() const { return isSoundEnabled; }
    /// Enables or disables every effect player (a disabled player stops and ignores plays).
    void SetSoundEnabled(bool enabled);

    /// PlaySound(ButtonClose, Replace) on the manager.
    static void PlayButtonClick();
    /// PlaySound(ButtonOpen, Replace) on the manager.
    static void PlayButtonOpen();

    /// The music player.
    AudioSource* musicSource() const { return musicSource_; }
    /// The effect player of `id`, or null when it has none (music, out of range, missing clip).
    AudioSource* EffectPlayer(SoundID id) const;

protected:
    /// Creates the players with their clips and reads the switches from the player record.
    void AwakeSingleton() override;
    /// The desktop's minimise and focus loss: every sound holds until the game is back.
    void OnApplicationPause(bool paused) override;

private:
    /// The clip named after `id`, or null (logged) when it is missing.
    static std::shared_ptr<AudioClip> LoadClip(SoundID id);
    /// A uniformly chosen element of `ids`; false (logged as `what`) when there is none.
    bool PickRandom(const std::vector<SoundID>& ids, const char* what, SoundID& picked);

    float musicVolume = 1;
    float soundVolume = 1;
    AudioSource* musicSource_ = nullptr;
    std::map<SoundID, std::shared_ptr<AudioClip>> musicLookup;
    std::map<SoundID, AudioSource*> soundLookup;
    bool isMusicEnabled = true;
    bool isSoundEnabled = true;
    std::minstd_rand random_{std::random_device{}()};
};

} // namespace qt
