#pragma once
// Base of everything a canvas draws (images, texts). A graphic draws inside its object's
// RectTransform, tinted by its colour, and may catch the pointer.

#include "engine/Behaviour.h"
#include "engine/Fadeable.h"

namespace qt {

class Canvas;
class CanvasTarget;
class RectTransform;

/// A drawable UI element. Its object needs a RectTransform; without one it is not drawn.
class Graphic : public Behaviour, public Fadeable {
public:
    /// Whether the pointer stops at this graphic (and reaches the handlers on and above it).
    bool raycastTarget = true;

    /// The tint (white shows a sprite as it is); its alpha is what fades drive.
    Color color() const override { return color_; }
    void SetColor(Color c) override { color_ = c; }

    /// The transition tint of a button or toggle, multiplied with color when drawn.
    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color tint) { stateTint_ = tint; }

    /// The rectangle it draws in.
    RectTransform* rectTransform() const;
    /// The canvas it is drawn on (the nearest above it), or nullptr.
    Canvas* canvas() const;

    /// Draws into `target`, whose local space is already this graphic's; groupAlpha is the
    /// product of the canvas groups above. Called by the canvas pass in draw order.
    virtual void Draw(CanvasTarget& target, float groupAlpha) = 0;
    /// True when a screen point (pixels, origin bottom left) hits it: inside its rectangle.
    virtual bool Raycast(Vector2 screen) const;

protected:
    /// color x stateTint, its alpha also multiplied by groupAlpha.
    Color DrawColor(float groupAlpha) const;

private:
    Color color_ = Color::white();
    Color stateTint_ = Color::white();
};

} // namespace qt
