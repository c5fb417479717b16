#pragma once
// The demonstration scene: a small level with every kind of world drawable (sprites from the
// sheets, the iris mesh, particles) and a UI canvas over it (a Chinese title, a button, a
// scrolled list in a popup frame), laid out on the reference screen. Kept as a test fixture and
// drawn headless by DemoSceneTest; not part of the game's scene list.

#include "engine/Math.h"

namespace qt {
class Camera;
class MeshRenderer;
class Button;
class ParticleSystem;
class Scroller;
class SpriteRenderer;
class Text;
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
    Text* title = nullptr;
    Button* button = nullptr;
    Scroller* list = nullptr;

    /// Builds the scene into the current world (registers the list's row template "DemoRow").
    static DemoScene Build();

private:
    void BuildLevel();
    void BuildCanvas();
};

} // namespace qt::test
