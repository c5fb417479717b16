/*
 * Copies a recipe's values onto a new ParticleSystem, and builds pooled bursts whose child systems
 * are started by the PooledEffect on their root.
 */
#include "app/prefabs/ParticleRecipe.h"

#include "app/prefabs/PooledEffect.h"
#include "engine/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace qt {

ParticleSystem* ParticleRecipe::AddTo(GameObject& object, const std::string& layer) const {
    auto* system = object.AddComponent<ParticleSystem>();
    system->sprite = sprite;
    system->main.startColor = color;
    system->main.startSize = size;
    system->main.startSpeed = speed;
    system->main.startLifetime = lifetime;
    system->main.gravityModifier = gravity;
    system->main.loop = rate > 0;
    // A rate of 26 loops in cycles of length 1; a rate of 0 plays once, for as long as one
    // particle lives, 0.7 for rock dust.
    system->main.duration = rate > 0 ? 1 : lifetime;
    system->emission.rateOverTime = rate;
    system->emission.burstCount = burst;
    system->shape.radius = radius;
    system->shape.arc = arc;
    system->overLifetime.endSize = endSize;
    system->overLifetime.endAlpha = endAlpha;
    system->randomSeed = seed;
    system->SetSortingLayerName(layer);
    return system;
}

void ParticleRecipe::BuildBurstEffect(GameObject& root, std::initializer_list<ParticleRecipe> layers) {
    root.AddComponent<PooledEffect>();
    // Each layer gets its own child, with playOnAwake off because PooledEffect::Update starts it.
    for (const ParticleRecipe& recipe : layers)
        recipe.AddTo(*GameObject::Create("Particles", root.transform()))->main.playOnAwake = false;
}

} // namespace qt
