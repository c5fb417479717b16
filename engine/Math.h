#pragma once
// Vectors, colours and the float rules the game's arithmetic relies on (angles in degrees,
// counter-clockwise positive; approximate equality; round half to even).

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qt {

/// A 2D point or direction in world units.
struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }

    float magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }

    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    /// Component-wise product.
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta);
    /// Rotates v counter-clockwise by the angle in degrees.
    static Vector2 Rotate(Vector2 v, float degrees);
    /// The same with the cosine and sine of the angle already known.
    static constexpr Vector2 Rotate(Vector2 v, float cos, float sin) { return {v.x * cos - v.y * sin, v.x * sin + v.y * cos}; }
    /// Interpolates the direction by angle and the length linearly.
    static Vector2 Slerp(Vector2 a, Vector2 b, float t);

    /// Equal when the squared distance is below 1e-10.
    bool operator==(Vector2 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    bool operator!=(Vector2 o) const { return !(*this == o); }
};

inline constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

/// An RGBA colour, channels in [0, 1].
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    /// From 0xRRGGBB and an alpha.
    static constexpr Color Hex(std::uint32_t rgb, float a = 1) {
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, a};
    }
    static Color Lerp(Color a, Color b, float t);
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;
};

/// An axis-aligned rectangle: position is the lower-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
};

/// Float helpers with the classic engine semantics.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = 1.401298e-45f;

    /// |a - b| < max(1e-6 * max(|a|, |b|), 8 * Epsilon). Does not wrap around 360.
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8);
    }
    static constexpr float Clamp01(float t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }
    static constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// 3t^2 - 2t^3 on the clamped t, between from and to.
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    /// Rounds halves to even, as the engine's RoundToInt does.
    static int RoundToInt(float f) { return static_cast<int>(std::nearbyint(f)); }
    static float Round(float f) { return std::nearbyint(f); }
    /// t wrapped into [0, length).
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    /// The shortest signed difference between two angles, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    /// An angle in [0, 360).
    static float NormalizeAngle(float degrees) {
        if (degrees >= 0 && degrees < 360.0f) return degrees; // most are already; fmod is a call
        float a = std::fmod(degrees, 360.0f);
        if (a < 0) a += 360.0f;
        if (a >= 360.0f) a = 0;
        return a;
    }
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + (target > current ? maxDelta : -maxDelta);
    }
    static constexpr int Sign(float f) { return f >= 0 ? 1 : -1; }
};

/// 2D rotations are stored as angles; these are the rotation-level comparisons.
struct Rotation {
    /// The angle between two rotations, in [0, 180].
    static float Angle(float a, float b) { return std::fabs(Mathf::DeltaAngle(a, b)); }
    /// Equal when the cosine of half the angle between them is above 1 - 1e-6.
    static bool Equal(float a, float b) {
        return std::cos(Angle(a, b) * Mathf::Deg2Rad * 0.5f) > 1.0f - 1e-6f;
    }
    /// Interpolation along the shorter arc.
    static float Slerp(float a, float b, float t) { return a + Mathf::DeltaAngle(a, b) * Mathf::Clamp01(t); }
};

} // namespace qt
