#include "app/prefabs/SnakeArt.h"

#include "engine/Math.h"
#include "engine/render/Texture.h"

#include <cmath>
#include <functional>
#include <string>

namespace qt {

namespace {

/// A white picture whose alpha is `coverage` at each pixel centre, in pixels from the image centre (y up).
std::shared_ptr<Sprite> Draw(const std::string& name, int size, const std::function<float(Vector2)>& coverage) {
    Image image(size, size);
    const float half = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float a = Mathf::Clamp01(coverage({x + 0.5f - half, half - (y + 0.5f)}));
            image.SetPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255))});
        }
    auto texture = std::make_shared<Texture>(name, std::move(image));
    return Sprite::Create(texture, Rect{0, 0, static_cast<float>(size), static_cast<float>(size)}, {0.5f, 0.5f},
                          Sprite::kDefaultPixelsPerUnit, {}, name);
}

/// Coverage of a band of half-width `halfWidth` around a circle of radius `radius`, one pixel soft.
float Band(Vector2 p, float radius, float halfWidth) {
    return halfWidth + 0.5f - std::fabs(p.magnitude() - radius);
}

/// Which side of the line a→b the point p lies on (positive on the left).
float Side(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

} // namespace

std::shared_ptr<Sprite> SnakeArt::Ring() {
    static const auto sprite = Draw("SnakeArt/ring", 64, [](Vector2 p) { return Band(p, 28, 2.5f); });
    return sprite;
}

std::shared_ptr<Sprite> SnakeArt::SoftDot() {
    static const auto sprite = Draw("SnakeArt/dot", 32, [](Vector2 p) {
        const float t = Mathf::Clamp01(1 - p.magnitude() / 15);
        return t * t * (3 - 2 * t);
    });
    return sprite;
}

std::shared_ptr<Sprite> SnakeArt::TurnArrow() {
    static const auto sprite = Draw("SnakeArt/turn", 96, [](Vector2 p) {
        constexpr float radius = 36, halfWidth = 4;
        // The arc runs clockwise from 110° round to -140°, leaving a gap at the top left for the head.
        constexpr float start = 110, end = -140;
        float angle = std::atan2(p.y, p.x) * Mathf::Rad2Deg;
        if (angle > start) angle -= 360;
        const float arc = angle >= end ? Band(p, radius, halfWidth) : 0;

        // The head at the end of the arc points on clockwise, along the circle's tangent.
        const float at = end * Mathf::Deg2Rad, tipAt = (end - 28) * Mathf::Deg2Rad;
        const Vector2 outer = Vector2{std::cos(at), std::sin(at)} * (radius + 11);
        const Vector2 inner = Vector2{std::cos(at), std::sin(at)} * (radius - 11);
        const Vector2 tip = Vector2{std::cos(tipAt), std::sin(tipAt)} * radius;
        const float s1 = Side(outer, inner, p), s2 = Side(inner, tip, p), s3 = Side(tip, outer, p);
        const bool inHead = (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
        return std::max(arc, inHead ? 1.0f : 0.0f);
    });
    return sprite;
}

} // namespace qt
