/*
 * Restarts the particle systems once per enabling: Update drops the flag, clears leftover
 * particles and plays.
 */
#include "app/prefabs/PooledEffect.h"

#include "engine/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace qt {

void PooledEffect::Update() {
    if (!replay_) return;
    replay_ = false;
    for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>()) {
        system->Clear();
        system->Play();
    }
}

} // namespace qt
