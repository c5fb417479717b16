/*
 * Builds every player once in AwakeSingleton and serves all later calls from two lookups.
 * musicLookup holds clips that take turns in the single musicSource_, while soundLookup holds
 * players that keep their own clip. The two switches act differently: isSoundEnabled makes
 * PlaySound refuse before it looks anything up, whereas isMusicEnabled only decides the volume at
 * which PlayMusic runs.
 */
#include "presentation/SoundManager.h"

#include "core/UserData.h"
#include "engine/Debug.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <array>
#include <string>

namespace qt {

namespace {

// Sizes the name table and bounds the loading loops. A new identifier needs its name at the same
// position in kClipNames: a forgotten last name still compiles and leaves an empty string there.
constexpr int kCount = static_cast<int>(SoundID::Count);
/// Identifiers below this are music, the rest effects.
constexpr int kFirstEffect = static_cast<int>(SoundID::ButtonClose);

// Indexed by SoundID; the names of assets/sounds/clips.txt.
constexpr std::array<std::string_view, kCount> kClipNames = {
    "MainMenu",  "MainGame1",  "MainGame2",   "MainGame3", "MainGame4",
    "ButtonClose", "ButtonOpen", "ButtonChangeScene", "Wrong", "Coin",
    "StartMove", "SnakeTurn", "SnakeDamage", "SnakeDie", "GetStar",
    "GetFood", "GetShield", "BreakShield", "GetRevert", "Teleport",
    "Explose", "Crack", "GateOpen", "Confirm", "Success",
    "MonsterDie", "Slow", "Punch", "RunFast", "Raven",
    "Whale", "Bee", "Star1", "Star2", "Star3",
    "WinGame", "LoseGame",
};

// Gives log lines something readable even for a value outside the enum: 40 has no name and becomes
// "sound 40".
std::string Describe(SoundID id) {
    const std::string_view name = SoundManager::ClipName(id);
    return name.empty() ? "sound " + std::to_string(static_cast<int>(id)) : std::string(name);
}

} // namespace

const std::vector<SoundID> SoundManager::GameMusic = {SoundID::MainGame1, SoundID::MainGame2, SoundID::MainGame3,
                                                      SoundID::MainGame4};

std::string_view SoundManager::ClipName(SoundID id) {
    const int index = static_cast<int>(id);
    // Both bounds are tested because a cast can put any int into a SoundID; Count itself (37) also
    // yields the empty name.
    return index >= 0 && index < kCount ? kClipNames[index] : std::string_view();
}

std::shared_ptr<AudioClip> SoundManager::LoadClip(SoundID id) {
    auto clip = AudioClip::Load(std::string(ClipName(id)));
    // A failed load is recognised by loaded(), not by a null pointer, and is turned into null here
    // so that callers need only one test.
    if (clip->loaded()) return clip;
    Debug::LogWarning("SoundManager: no clip for " + Describe(id) + " in " + AudioClip::SearchPath() +
                      "; it stays silent");
    return nullptr;
}

void SoundManager::AwakeSingleton() {
    musicSource_ = gameObject()->AddComponent<AudioSource>();
    musicSource_->SetLoop(true);
    musicSource_->SetVolume(musicVolume);
    for (int index = 0; index < kFirstEffect; ++index) {
        const auto id = static_cast<SoundID>(index);
        // A missing clip leaves no entry at all, so PlayMusic can treat a failed find as "cannot
        // play".
        if (auto clip = LoadClip(id)) musicLookup[id] = std::move(clip);
    }
    for (int index = kFirstEffect; index < kCount; ++index) {
        const auto id = static_cast<SoundID>(index);
        auto clip = LoadClip(id);
        if (!clip) continue;
        // The player is added only once its clip is there, so each pointer in soundLookup has a
        // clip. The map does not own the players; they are components of this object.
        auto* player = gameObject()->AddComponent<AudioSource>();
        player->SetClip(std::move(clip));
        player->SetVolume(soundVolume);
        soundLookup[id] = player;
    }
    // Only the flags: the music player's volume follows the switch from the next PlayMusic.
    isMusicEnabled = UserData::Instance().BGMOn();
    isSoundEnabled = UserData::Instance().SFXOn();
}

void SoundManager::OnApplicationPause(bool paused) { AudioListener::SetPause(paused); }

AudioSource* SoundManager::EffectPlayer(SoundID id) const {
    auto it = soundLookup.find(id);
    return it == soundLookup.end() ? nullptr : it->second;
}

bool SoundManager::PlaySound(SoundID id, SoundType type, float delay) {
    if (!isSoundEnabled) return false;
    AudioSource* player = EffectPlayer(id);
    if (!player) {
        // Only a number outside the enum is logged here. A music identifier, or an effect whose
        // clip was missing at creation, is refused quietly, the latter having been logged by
        // LoadClip.
        if (ClipName(id).empty()) Debug::LogWarning("SoundManager: PlaySound of unknown " + Describe(id));
        return false;
    }
    if (type == SoundType::Loop) {
        // The flag is set before the playing test, so an effect already running as a single play
        // turns into a loop without restarting; `delay` then has no effect.
        player->SetLoop(true);
        if (player->isPlaying()) return true;
    } else {
        // Clears what an earlier Loop play left behind, even when Only goes on to leave the
        // running play alone.
        player->SetLoop(false);
        switch (type) {
        case SoundType::Only:
            if (player->isPlaying()) return true;
            break;
        case SoundType::New:
            // Returns before the delay is looked at, so a New play starts at once.
            player->PlayOneShot(player->clip());
            return true;
        case SoundType::Replace: break;
        default:
            Debug::LogWarning("SoundManager: unknown sound type " + std::to_string(static_cast<int>(type)) +
                              " for " + Describe(id) + "; nothing played");
            return true;
        }
    }
    if (delay > 0)
        player->PlayDelayed(delay);
    else
        player->Play();
    return true;
}

bool SoundManager::PickRandom(const std::vector<SoundID>& ids, const char* what, SoundID& picked) {
    if (ids.empty()) {
        Debug::LogWarning(std::string("SoundManager: ") + what + " of an empty list");
        return false;
    }
    // The distribution includes both ends, hence size() - 1: four tunes give 0 to 3. The empty
    // test has to come first, as 0 - 1 would wrap to a huge index.
    picked = ids[std::uniform_int_distribution<std::size_t>(0, ids.size() - 1)(random_)];
    return true;
}

bool SoundManager::PlayRandomSound(const std::vector<SoundID>& ids) {
    SoundID id;
    // `id` has no value until PickRandom succeeds; the && keeps PlaySound from reading it
    // otherwise.
    return PickRandom(ids, "PlayRandomSound", id) && PlaySound(id, SoundType::Replace, 0);
}

bool SoundManager::PlayMusic(SoundID id) {
    auto it = musicLookup.find(id);
    if (it == musicLookup.end()) return false;
    musicSource_->SetClip(it->second);
    musicSource_->Play();
    // The tune runs even while music is off, at volume 0, so SetMusicEnabled can later make it
    // audible midway.
    musicSource_->SetVolume(isMusicEnabled ? musicVolume : 0);
    return true;
}

bool SoundManager::PlayRandomMusic(const std::vector<SoundID>& ids) {
    SoundID id;
    return PickRandom(ids, "PlayRandomMusic", id) && PlayMusic(id);
}

void SoundManager::StopSound(SoundID id) {
    if (AudioSource* player = EffectPlayer(id)) player->Stop();
}

void SoundManager::StopAllSounds() {
    for (auto& [id, player] : soundLookup) player->Stop();
}

void SoundManager::StopMusic() { musicSource_->Stop(); }

void SoundManager::SetMusicEnable(bool enable) {
    // Set before PlayRandomMusic, because PlayMusic reads the flag to choose the volume and would
    // otherwise start the tune silent.
    isMusicEnabled = enable;
    if (!enable) {
        StopMusic();
        return;
    }
    PlayRandomMusic(GameMusic);
    PlaySound(SoundID::ButtonOpen, SoundType::Replace, 0);
}

void SoundManager::SetFXEnable(bool enable) {
    // Must precede PlaySound, which refuses while the flag is false.
    isSoundEnabled = enable;
    if (enable) PlaySound(SoundID::ButtonOpen, SoundType::Replace, 0);
}

void SoundManager::SetMusicVolume(float volume) {
    musicVolume = std::clamp(volume, 0.0f, 1.0f);
    // While music is off the new value is only stored; PlayMusic or SetMusicEnabled applies it
    // later.
    if (isMusicEnabled) musicSource_->SetVolume(musicVolume);
}

void SoundManager::SetSoundVolume(float volume) {
    soundVolume = std::clamp(volume, 0.0f, 1.0f);
    for (auto& [id, player] : soundLookup) player->SetVolume(soundVolume);
}

void SoundManager::SetMusicEnabled(bool enabled) {
    if (isMusicEnabled == enabled) return;
    isMusicEnabled = enabled;
    musicSource_->SetVolume(enabled ? musicVolume : 0);
}

void SoundManager::SetSoundEnabled(bool enabled) {
    if (isSoundEnabled == enabled) return;
    isSoundEnabled = enabled;
    for (auto& [id, player] : soundLookup) player->SetEnabled(enabled);
}

void SoundManager::PlayButtonClick() { Instance()->PlaySound(SoundID::ButtonClose, SoundType::Replace, 0); }

void SoundManager::PlayButtonOpen() { Instance()->PlaySound(SoundID::ButtonOpen, SoundType::Replace, 0); }

} // namespace qt
