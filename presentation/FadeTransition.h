#pragma once
// A fade through a colour: the captured old scene is covered in `duration` seconds while the next
// scene loads behind it, then the colour gives way to the new scene in `duration` seconds.

#include "engine/Math.h"
#include "presentation/TransitionDelegate.h"

namespace qt {

class FadeTransition : public TransitionDelegate {
public:
    Color color = Color::black();
    float duration = 0.5f;

    /// "Transitions/Fade".
    std::shared_ptr<const Shader> GetShader() override;
    /// Covers, loads the target asynchronously, waits for it, uncovers.
    Coroutine Play() override;
};

} // namespace qt
