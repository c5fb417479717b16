#pragma once
// The demonstration scene: a small level with every kind of world drawable (sprites from the
// sheets, the iris mesh, particles) laid out on the reference screen. Kept as a test fixture and
// drawn headless by DemoSceneTest; not part of the game's scene list.

#include "engine/Math.h"

namespace qt {
class Camera;
class MeshRenderer;
class ParticleSystem;
class SpriteRenderer;
} // namespace qt

namespace qt::test {

/// What the demonstration scene made, for the checks.
struct DemoScene {
    Camera* camera = nullptr;
    SpriteRenderer* head = nullptr;
    SpriteRenderer* food = nullptr;
    SpriteRenderer* star = nullptr;
    MeshRenderer* iris = nullptr;
    ParticleSystem* sparkles = nullptr;

    /// Builds the scene into the current world.
    static DemoScene Build();
};

} // namespace qt::test
