#pragma once
// One kind of screen transition for TransitionManager: which shader draws it, which picture it
// starts from, and the routine that runs it (moving the material's "_Progress", loading the
// target scene). The full-screen quad is the transition overlay's own.

#include "engine/Coroutine.h"

#include <memory>

namespace qt {

class Shader;
class Texture;

class TransitionDelegate {
public:
    virtual ~TransitionDelegate() = default;
    /// The shader, or none for the manager's "Transitions/Texture With Alpha".
    virtual std::shared_ptr<const Shader> GetShader() { return nullptr; }
    /// The starting picture, or none for a capture of the screen.
    virtual std::shared_ptr<Texture> GetTexture() { return nullptr; }
    /// Runs the transition; the manager waits until it ends.
    virtual Coroutine Play() = 0;
};

} // namespace qt
