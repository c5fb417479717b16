#pragma once
// The moves every tutorial panel makes: shown with its backdrop darkening, a next button that
// pulses, and the slide-out of its text and button before it hides.

#include "engine/Object.h"

#include <functional>
#include <vector>

namespace qt {

class Fadeable;
class GameObject;
class Transform;

struct TutorialPanel {
    /// Canvas units a slide-out moves by: 7 world units of the level camera, off the screen.
    static constexpr float SlideDistance = 800;

    /// Shows `panel` and fades its backdrop to `alpha` in 0.5 s.
    static void Show(GameObject* panel, Fadeable* backdrop, float alpha);
    /// After `delay` s (real time) the button grows by 0.3 and back, without end.
    static void Pulse(Transform* button, float delay);
    /// The text slides by `dx` (InBack, 0.5 s), each next piece 0.2 s after the one before; then the
    /// backdrop and `alsoFade` fade to 0 in 0.5 s; then `done`.
    static void SlideOut(const std::vector<Transform*>& parts, float dx, Fadeable* backdrop,
                         std::function<void()> done, Fadeable* alsoFade = nullptr);
    /// Puts a slid-out part back `dx` at once, stopped and scaled 1.
    static void PutBack(Transform* part, float dx);
    /// The "Root" clock's time scale.
    static void SetRootTimeScale(float scale);
    /// The child of `panel` by name, as a fadeable image or text (nullptr when missing).
    static Fadeable* FadeableChild(GameObject* panel, const char* name);
    static Transform* Child(GameObject* panel, const char* name);
};

} // namespace qt
