#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace qt {

AudioSystem::AudioSystem(World& world) : world_(world), lastRealtime_(world.time().realtime) {}

void AudioSystem::FrameStart() {
    const double now = world_.time().realtime;
    const double elapsed = now - lastRealtime_;
    lastRealtime_ = now;
    if (paused_) return;
    for (AudioSource* source : sources_) source->Advance(elapsed);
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

void AudioSystem::Register(AudioSource& source) { sources_.push_back(&source); }

void AudioSystem::Unregister(AudioSource& source) { std::erase(sources_, &source); }

} // namespace qt
