/*
 * Converts between world units and screen pixels for an orthographic view centred on the
 * transform, and finds the main camera through the render list. Enabling and disabling add the
 * camera to that list and take it out again. The view's rotation plays no part in the conversions.
 */
#include "engine/render/Camera.h"

#include "engine/Transform.h"
#include "engine/Input.h"
#include "engine/render/RenderList.h"

namespace qt {

Camera* Camera::main() {
    World* world = World::current();
    RenderList* list = world ? world->FindSystem<RenderList>() : nullptr;
    return list ? list->MainCamera() : nullptr;
}

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

Vector2 Camera::WorldToScreenPoint(Vector2 world) const {
    // Height alone sets the scale: 1334 / (2 * 5.78) is about 115.4 pixels per unit, so 750 pixels
    // show about 6.5 units across.
    const float pixelsPerUnit = Screen::height() / (2 * orthographicSize);
    const Vector2 offset = world - transform()->position();
    return {Screen::width() * 0.5f + offset.x * pixelsPerUnit, Screen::height() * 0.5f + offset.y * pixelsPerUnit};
}

Vector2 Camera::ScreenToWorldPoint(Vector2 screen) const {
    // The inverse of the scale in WorldToScreenPoint; change both together.
    const float unitsPerPixel = 2 * orthographicSize / Screen::height();
    return transform()->position() +
           Vector2{(screen.x - Screen::width() * 0.5f) * unitsPerPixel, (screen.y - Screen::height() * 0.5f) * unitsPerPixel};
}

Rect Camera::worldRect() const {
    const float halfHeight = orthographicSize, halfWidth = orthographicSize * aspect();
    const Vector2 c = transform()->position();
    return {c.x - halfWidth, c.y - halfHeight, 2 * halfWidth, 2 * halfHeight};
}

void Camera::OnEnable() {
    if (World* world = World::current()) world->System<RenderList>().Add(*this);
}

void Camera::OnDisable() {
    if (World* world = World::current()) world->System<RenderList>().Remove(*this);
}

} // namespace qt
