#pragma once
// A sound player on a game object, after the classic engine's AudioSource.
//
// Its clip plays with Play / PlayDelayed (a new play replaces the running one) and further clips
// overlap it with PlayOneShot. Every play is tracked on the world's audio clock (AudioSystem), so
// isPlaying and time are the same with or without a sound device. Disabling or destroying the
// source stops it.

#include "engine/Behaviour.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

#include <memory>
#include <vector>

namespace qt {

class AudioSystem;

/// Plays clips at a volume, once or looping.
class AudioSource final : public Behaviour {
public:
    /// Joins the current world's AudioSystem (creating it on first use).
    AudioSource();
    /// Stops its plays and leaves the AudioSystem.
    ~AudioSource() override;

    /// The clip Play and PlayDelayed start; changing it does not touch a running play.
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    /// Volume 0..1 of every play of this source, applied at once to running plays.
    float volume() const { return volume_; }
    void SetVolume(float volume);
    /// Whether the clip of Play repeats. Switched off during a play, the current round ends it;
    /// switched on, the play goes on past its end. One-shots never loop.
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    /// A muted source goes on playing at volume 0.
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    /// True from Play (including its delay) until the sound ends, and while a one-shot sounds;
    /// false while paused with Pause. A pause of all audio does not change it.
    bool isPlaying() const;
    /// Seconds into the clip of the current Play (0 during its delay or with no play).
    float time() const;

    /// Starts the clip from its beginning; a running play restarts.
    void Play();
    /// As Play, after `seconds` of audio clock (real, unpaused time; see AudioSystem).
    void PlayDelayed(float seconds);
    /// Plays `clip` once at `volumeScale` times the volume, overlapping everything else.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    /// Ends every play of this source, one-shots included.
    void Stop();
    /// Holds every play where it is; UnPause goes on from there.
    void Pause();
    void UnPause();

    /// Stops every play, as the classic engine does for a disabled source.
    void OnDisable() override;

private:
    friend class AudioSystem;
    /// Called by the AudioSystem each unpaused frame with the audio clock's advance, while the
    /// source has voices.
    void Advance(double seconds);
    /// Tells the AudioSystem whether any voice is left, after voices came or went.
    void VoicesChanged();
    /// Called by the AudioSystem when all audio is paused or resumed.
    void ApplyGlobalPause();
    /// Called by the AudioSystem when the master volume changes (and by the volume setters).
    void ApplyVolume();

    /// One play: the main one (Play) or a one-shot.
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1;
        bool oneShot = false;
        double delay = 0;   ///< audio-clock seconds before it sounds
        double clock = 0;   ///< audio-clock seconds since it was asked for
        double endAt = 0;   ///< clock at which it ends (infinite while looping)
        bool paused = false;
        bool started = false; ///< handed to the mixer (or would have been, when silent)
        bool channelLoops = false;
        AudioDevice::Channel channel;
    };

    bool CanPlay(const std::shared_ptr<AudioClip>& clip, const char* what) const;
    void AddVoice(std::shared_ptr<AudioClip> clip, float volumeScale, bool oneShot, double delay);
    Voice* MainVoice();
    const Voice* MainVoice() const;
    bool Looping(const Voice& voice) const { return !voice.oneShot && loop_; }
    double EndOf(const Voice& voice) const;
    float EffectiveVolume(const Voice& voice) const;
    /// Hands a due voice to the mixer once it is due and nothing holds it.
    void Sync(Voice& voice);

    AudioSystem* system_;
    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    std::vector<Voice> voices_;
};

} // namespace qt
