#pragma once
// What a particle system of an effect differs in, and how it is put on an object: a one-shot
// burst (rate 0) or a looping emitter (rate above 0).

#include "engine/Math.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

namespace qt {

class GameObject;
class ParticleSystem;

struct ParticleRecipe {
    std::shared_ptr<Sprite> sprite;
    Color color;
    float size = 0.15f, endSize = 1, endAlpha = 0;
    float speed = 1, lifetime = 0.5f, gravity = 0;
    float radius = 0, arc = 360;
    int burst = 0;
    float rate = 0;
    std::uint32_t seed = 1;

    /// Adds the particle system to `object`, drawn on `layer`.
    ParticleSystem* AddTo(GameObject& object, const std::string& layer = "Effect") const;

    /// A pooled effect: one burst per child, played again each time the effect leaves the pool.
    static void BuildBurstEffect(GameObject& root, std::initializer_list<ParticleRecipe> layers);
};

} // namespace qt
