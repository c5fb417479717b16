#pragma once
// The orthographic world camera. Screen points are canvas pixels of the reference screen
// (750 x 1334), origin at the bottom left, as Input reports touches.

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace qt {

/// Looks at the world from its transform's position; the first enabled one tagged "MainCamera"
/// (or else the first enabled one) is the one drawn.
class Camera : public Behaviour {
public:
    /// Half the visible height in world units. 5.78 makes 6.5 units fill the width of a
    /// 750 x 1334 screen, one level section.
    float orthographicSize = 5.78f;
    /// What the frame is cleared to before the world is drawn.
    Color backgroundColor = Color::Hex(0x2b8a3e);

    /// The camera drawn each frame, or nullptr when there is none.
    static Camera* main();

    /// Width over height of the screen it draws to.
    float aspect() const;
    /// A world point in screen pixels (origin bottom left).
    Vector2 WorldToScreenPoint(Vector2 world) const;
    /// A screen point (pixels, origin bottom left) in world units.
    Vector2 ScreenToWorldPoint(Vector2 screen) const;
    /// The visible world rectangle.
    Rect worldRect() const;

    /// Joins the world's cameras.
    void OnEnable() override;
    /// Leaves the world's cameras.
    void OnDisable() override;
};

} // namespace qt
