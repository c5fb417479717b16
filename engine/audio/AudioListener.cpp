/*
 * Forwards each static call to the AudioSystem of the current world and keeps no state itself.
 * Without a current world the setters do nothing, and the getters report not paused and full
 * volume.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace qt {

namespace {
AudioSystem* CurrentSystem() {
    World* world = World::current();
    return world ? &world->System<AudioSystem>() : nullptr;
}
} // namespace

bool AudioListener::pause() {
    AudioSystem* system = CurrentSystem();
    return system && system->paused();
}

void AudioListener::SetPause(bool paused) {
    if (AudioSystem* system = CurrentSystem()) system->PauseAll(paused);
}

float AudioListener::volume() {
    AudioSystem* system = CurrentSystem();
    return system ? system->volume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
    if (AudioSystem* system = CurrentSystem()) system->SetVolume(volume);
}

} // namespace qt
