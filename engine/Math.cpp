/*
 * Vector and colour interpolation, stepping and rotation, with angles in degrees and blend
 * fractions clamped to 0..1.
 */
#include "engine/Math.h"

namespace qt {

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
    Vector2 delta = target - current;
    float distance = delta.magnitude();
    // The zero test keeps a negative maxDelta from leading to a division by zero.
    if (distance <= maxDelta || distance == 0) return target;
    return current + delta / distance * maxDelta;
}

Vector2 Vector2::Rotate(Vector2 v, float degrees) {
    float r = degrees * Mathf::Deg2Rad;
    return Rotate(v, std::cos(r), std::sin(r));
}

Vector2 Vector2::Slerp(Vector2 a, Vector2 b, float t) {
    t = Mathf::Clamp01(t);
    float la = a.magnitude(), lb = b.magnitude();
    // A near-zero vector has no usable direction, so blend linearly.
    if (la < 1e-6f || lb < 1e-6f) return Lerp(a, b, t);
    float angleA = std::atan2(a.y, a.x) * Mathf::Rad2Deg;
    float angleB = std::atan2(b.y, b.x) * Mathf::Rad2Deg;
    // Takes the shorter way round: 170 to -170 differs by 20, so halfway is 180.
    float angle = angleA + Mathf::DeltaAngle(angleA, angleB) * t;
    float length = Mathf::LerpUnclamped(la, lb, t);
    return Rotate({length, 0}, angle);
}

Color Color::Lerp(Color a, Color b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace qt
