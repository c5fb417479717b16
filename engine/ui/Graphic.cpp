/*
 * Looks up the rectangle and canvas anew on each call, hit-tests the pointer against that
 * rectangle, and multiplies colour, state tint and group alpha so each can fade the graphic on its
 * own.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace qt {

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(*gameObject()); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

bool Graphic::Raycast(Vector2 screen) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screen);
}

Color Graphic::DrawColor(float groupAlpha) const {
    return {color_.r * stateTint_.r, color_.g * stateTint_.g, color_.b * stateTint_.b,
            color_.a * stateTint_.a * groupAlpha};
}

} // namespace qt
