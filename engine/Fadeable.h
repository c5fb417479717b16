#pragma once
// Anything with a tint whose alpha can be faded: sprites, UI images and texts, canvas groups.

#include "engine/Math.h"

namespace qt {

/// Implemented by drawable components; the fade tweens drive it.
class Fadeable {
public:
    virtual ~Fadeable() = default;
    virtual Color color() const = 0;
    virtual void SetColor(Color c) = 0;
    float alpha() const { return color().a; }
    void SetAlpha(float a) { SetColor(color().WithAlpha(a)); }
};

} // namespace qt
