#pragma once
// The arithmetic the tweeners need, for each value type they animate (float, Vector2, Color).

#include "engine/Math.h"

#include <cmath>

namespace qt {

/// Component-wise sums, differences and scaling of tweened values.
struct TweenMath {
    /// a + b.
    static float Add(float a, float b) { return a + b; }
    static Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
    static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

    /// a − b.
    static float Subtract(float a, float b) { return a - b; }
    static Vector2 Subtract(Vector2 a, Vector2 b) { return a - b; }
    static Color Subtract(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }

    /// v × s.
    static float Scale(float v, float s) { return v * s; }
    static Vector2 Scale(Vector2 v, float s) { return v * s; }
    static Color Scale(Color v, float s) { return {v.r * s, v.g * s, v.b * s, v.a * s}; }

    /// The length of a value.
    static float Magnitude(float v) { return std::fabs(v); }
    static float Magnitude(Vector2 v) { return v.magnitude(); }

    /// The value shortened to at most maxLength, direction kept.
    static float ClampMagnitude(float v, float maxLength) {
        return v < 0 ? -std::fmin(-v, maxLength) : std::fmin(v, maxLength);
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        float length = v.magnitude();
        return length > maxLength && length > 0 ? v * (maxLength / length) : v;
    }

    /// A shake offset in the direction of the angle (degrees), per axis scaled by the strength; a
    /// single value takes the horizontal part.
    static float FromAngle(float strength, float degrees) { return strength * std::cos(degrees * Mathf::Deg2Rad); }
    static Vector2 FromAngle(Vector2 strength, float degrees) {
        float r = degrees * Mathf::Deg2Rad;
        return {strength.x * std::cos(r), strength.y * std::sin(r)};
    }
};

} // namespace qt
