/*
 * Plays clips as voices: at most one main voice, started by Play or PlayDelayed, plus any number
 * of one-shots. Each voice has a clock moved on by Advance, and that clock, not the mixer, decides
 * when the voice is due, where it stands and when it ends. Sync is the one place that starts a
 * channel, so the other methods change a voice's state and leave the start to it. VoicesChanged
 * tells the system whether the source has voices left.
 */
#include "engine/audio/AudioSource.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qt {

// A current world must exist before a source is constructed; the source stays bound to that
// world's system, which has to outlive it.
AudioSource::AudioSource() : system_(&World::current()->System<AudioSystem>()) { system_->Register(*this); }

AudioSource::~AudioSource() {
    // Stop reports to the system through VoicesChanged, so it has to run before Unregister.
    Stop();
    system_->Unregister(*this);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyVolume();
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    Voice* voice = MainVoice();
    if (!voice) return;
    voice->endAt = EndOf(*voice);
    // A channel started looping ends at its round's end; one started once is restarted by Advance.
    if (voice->channelLoops) AudioDevice::StopAfter(voice->channel, loop ? -1.0 : voice->endAt - voice->clock);
}

bool AudioSource::isPlaying() const {
    // A voice still waiting out its delay counts as playing, and the answer is the same when no
    // channel was started.
    return std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.paused && v.clock < v.endAt; });
}

float AudioSource::time() const {
    const Voice* voice = MainVoice();
    if (!voice || voice->clock <= voice->delay) return 0;
    const double length = voice->clip->length();
    const double position = voice->clock - voice->delay;
    // A looping 2 s clip that has run for 5 s reads 1; the length check keeps fmod from dividing
    // by zero.
    return static_cast<float>(Looping(*voice) && length > 0 ? std::fmod(position, length) : std::min(position, length));
}

void AudioSource::Play() { PlayDelayed(0); }

void AudioSource::PlayDelayed(float seconds) {
    if (!CanPlay(clip_, "Play")) return;
    if (Voice* running = MainVoice()) {
        AudioDevice::Stop(running->channel);
        // Only the main voice is replaced; one-shots play on. `running` must not be used after
        // this erase.
        std::erase_if(voices_, [](const Voice& v) { return !v.oneShot; });
        VoicesChanged();
    }
    AddVoice(clip_, 1, false, std::max(0.0f, seconds));
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (CanPlay(clip, "PlayOneShot")) AddVoice(std::move(clip), std::clamp(volumeScale, 0.0f, 1.0f), true, 0);
}

void AudioSource::Stop() {
    if (voices_.empty()) return;
    for (const Voice& voice : voices_) AudioDevice::Stop(voice.channel);
    voices_.clear();
    VoicesChanged();
}

void AudioSource::Pause() {
    for (Voice& voice : voices_) {
        voice.paused = true;
        AudioDevice::SetPaused(voice.channel, true);
    }
}

void AudioSource::UnPause() {
    for (Voice& voice : voices_) {
        if (!voice.paused) continue;
        voice.paused = false;
        // Under a global pause only the voice's own flag is cleared; ApplyGlobalPause resumes the
        // channel later.
        if (!system_->paused()) AudioDevice::SetPaused(voice.channel, false);
        // Needed for a voice that has no channel yet because a global pause held it back when it
        // was added.
        Sync(voice);
    }
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::VoicesChanged() { system_->SetSounding(*this, !voices_.empty()); }

void AudioSource::Advance(double seconds) {
    for (Voice& voice : voices_) {
        if (voice.paused) continue;
        voice.clock += seconds;
        const double firstRoundEnd = voice.delay + voice.clip->length();
        if (voice.started && Looping(voice) && !voice.channelLoops && voice.clock >= firstRoundEnd) {
            // Looping was switched on during a once-only play: go on with a looping channel.
            AudioDevice::Stop(voice.channel);
            // With the flag cleared, the Sync loop below starts the new channel within this same
            // call.
            voice.started = false;
        }
    }
    // Erased before syncing, so a silent clip whose delay has just run out goes without asking for
    // a channel.
    if (std::erase_if(voices_, [](const Voice& v) { return v.clock >= v.endAt; })) VoicesChanged();
    for (Voice& voice : voices_) Sync(voice);
}

void AudioSource::ApplyGlobalPause() {
    const bool paused = system_->paused();
    for (Voice& voice : voices_) {
        // A voice paused on its own stays paused when the global pause lifts.
        if (voice.paused) continue;
        AudioDevice::SetPaused(voice.channel, paused);
        if (!paused) Sync(voice);
    }
}

void AudioSource::ApplyVolume() {
    for (const Voice& voice : voices_) AudioDevice::SetVolume(voice.channel, EffectiveVolume(voice));
}

bool AudioSource::CanPlay(const std::shared_ptr<AudioClip>& clip, const char* what) const {
    if (!clip) {
        Debug::LogWarning(std::string("AudioSource on '") + name() + "': " + what + " without a clip");
        return false;
    }
    if (!isActiveAndEnabled()) {
        Debug::LogWarning(std::string("AudioSource on '") + name() + "' is inactive; " + what + " ignored");
        return false;
    }
    return true;
}

void AudioSource::AddVoice(std::shared_ptr<AudioClip> clip, float volumeScale, bool oneShot, double delay) {
    Voice voice;
    voice.clip = std::move(clip);
    voice.volumeScale = volumeScale;
    voice.oneShot = oneShot;
    voice.delay = delay;
    // EndOf reads the clip and the delay, so both must be set by now.
    voice.endAt = EndOf(voice);
    voices_.push_back(std::move(voice));
    // Only the step from no voice to one changes what the system has to know.
    if (voices_.size() == 1) VoicesChanged();
    Sync(voices_.back());
}

AudioSource::Voice* AudioSource::MainVoice() {
    auto it = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.oneShot; });
    return it == voices_.end() ? nullptr : &*it;
}

const AudioSource::Voice* AudioSource::MainVoice() const { return const_cast<AudioSource*>(this)->MainVoice(); }

double AudioSource::EndOf(const Voice& voice) const {
    const double length = voice.clip->length();
    if (length <= 0) return voice.delay; // a silent clip is over as soon as it is due
    if (Looping(voice)) return std::numeric_limits<double>::infinity();
    // Not looping: the end of the round it is in (the first round for a fresh play).
    const double position = std::max(0.0, voice.clock - voice.delay);
    // If looping ends at clock 5 for a 2 s clip without delay, ceil(2.5) = 3 rounds put the end at
    // 6. The max gives a voice at position 0 one full round.
    return voice.delay + std::max(1.0, std::ceil(position / length)) * length;
}

float AudioSource::EffectiveVolume(const Voice& voice) const {
    // Mute leaves volume_ alone, so unmuting brings the old level back. Volume 0.5, scale 0.8 and
    // master 0.5 give 0.2.
    return mute_ ? 0.0f : volume_ * voice.volumeScale * system_->volume();
}

void AudioSource::Sync(Voice& voice) {
    if (voice.started || voice.paused || system_->paused() || voice.clock < voice.delay) return;
    // Set even when Start returns a null channel, so a silent device is not asked again every
    // frame; the clock still carries the voice to its end.
    voice.started = true;
    // Remembers how the channel was really started, since the loop setting can change while it
    // plays; SetLoop and Advance depend on the difference.
    voice.channelLoops = Looping(voice);
    voice.channel = AudioDevice::Start(voice.clip->chunk(), voice.channelLoops, EffectiveVolume(voice));
}

} // namespace qt
