#pragma once
// Base of everything a canvas draws (images, texts). A graphic draws inside its object's
// RectTransform, tinted by its colour, and may catch the pointer.

#include "engine/Behaviour.h"
#include "engine/Fadeable.h"
#include "engine/ui/UiStamp.h"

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
    void SetColor(Color c) override {
        if (c == color_) return;
        color_ = c;
        Changed();
    }

    /// The transition tint of a button or toggle, multiplied with color when drawn.
    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color tint) {
        if (tint == stateTint_) return;
        stateTint_ = tint;
        Changed();
    }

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
    /// A graphic not drawn now shows the change when it is switched on, which bumps the stamp.
    void Changed() const {
        if (isActiveAndEnabled()) UiStamp::Bump();
    }

    Color color_ = Color::white();
    Color stateTint_ = Color::white();
};

} // namespace qt
