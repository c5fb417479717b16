/*
 * Runs the frame step of a world's audio: passes real elapsed time to the sources that have
 * voices, and pushes pause and master volume changes to every registered source. The two vectors
 * share one index per source.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace qt {

AudioSystem::AudioSystem(World& world) : world_(world), lastRealtime_(world.time().realtime) {}

void AudioSystem::FrameStart() {
    const double now = world_.time().realtime;
    const double elapsed = now - lastRealtime_;
    // Stored even while paused, so paused time is dropped. Paused at 10.0 and resumed before a
    // frame at 15.02 whose predecessor was at 15.00, the sources advance by 0.02, not 5.02.
    lastRealtime_ = now;
    if (paused_) return;
    for (std::size_t i = 0; i < sources_.size(); ++i)
        if (sounding_[i]) sources_[i]->Advance(elapsed);
}

void AudioSystem::PauseAll(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    for (AudioSource* source : sources_) source->ApplyGlobalPause();
}

void AudioSystem::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    for (AudioSource* source : sources_) source->ApplyVolume();
}

void AudioSystem::Register(AudioSource& source) {
    sources_.push_back(&source);
    sounding_.push_back(false);
}

void AudioSystem::Unregister(AudioSource& source) {
    const auto it = std::find(sources_.begin(), sources_.end(), &source);
    if (it == sources_.end()) return;
    // Uses the iterator's position, so it must run before the next erase invalidates it.
    sounding_.erase(sounding_.begin() + (it - sources_.begin()));
    sources_.erase(it);
}

void AudioSystem::SetSounding(AudioSource& source, bool sounding) {
    const auto it = std::find(sources_.begin(), sources_.end(), &source);
    if (it != sources_.end()) sounding_[it - sources_.begin()] = sounding;
}

} // namespace qt
