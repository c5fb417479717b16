/*
 * Makes three sprites on first use and hands out the same shared one afterwards, through
 * function-local statics. The chevron and the diamond are painted pixel by pixel: InsideConvex
 * gives the coverage of a polygon, and Draw turns the resulting colours into a texture and a
 * centred sprite. The iris is cut from its loaded sheet instead.
 */
#include "app/prefabs/LevelArt.h"

#include "engine/Math.h"
#include "engine/render/Resources.h"
#include "engine/render/Texture.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

namespace qt {

namespace {

/// A picture whose colour at each pixel centre (pixels from the image centre, y up) is `paint`.
std::shared_ptr<Sprite> Draw(const std::string& name, int size, const std::function<Color(Vector2)>& paint) {
    Image image(size, size);
    const float half = size / 2.0f;
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255)); };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Image rows run downwards while the paint function has y up, so at size 64 pixel (0,
            // 0) is painted at (-31.5, 31.5).
            const Color c = paint({x + 0.5f - half, half - (y + 0.5f)});
            image.SetPixel(x, y, {byte(c.r), byte(c.g), byte(c.b), byte(c.a)});
        }
    auto texture = std::make_shared<Texture>(name, std::move(image));
    return Sprite::Create(texture, Rect{0, 0, static_cast<float>(size), static_cast<float>(size)}, {0.5f, 0.5f},
                          2 * Sprite::kDefaultPixelsPerUnit, {}, name);
}

/// Coverage of the convex polygon (corners in either turning order), one pixel soft at its edges.
float InsideConvex(Vector2 p, std::initializer_list<Vector2> corners) {
    float left = 1e9f, right = 1e9f; // distance inside, for either order of the corners
    const Vector2* prev = corners.end() - 1;
    for (const Vector2& c : corners) {
        const Vector2 edge = c - *prev;
        // The cross product divided by the edge's length is the signed distance to the edge's
        // line, so two neighbouring corners must never coincide.
        const float distance = (edge.x * (p.y - prev->y) - edge.y * (p.x - prev->x)) / edge.magnitude();
        left = std::min(left, distance);
        right = std::min(right, -distance);
        prev = &c;
    }
    // A point on an edge gets 0.5; half a pixel inside gives 1 and half a pixel outside gives 0.
    return Mathf::Clamp01(std::max(left, right) + 0.5f);
}

} // namespace

std::shared_ptr<Sprite> LevelArt::Chevron() {
    static const auto sprite = Draw("LevelArt/chevron", 64, [](Vector2 p) {
        // Two arms meeting at the bottom point.
        const float left = InsideConvex(p, {{-26, 14}, {-18, 22}, {0, 4}, {0, -14}});
        // Pixel centres lie at x = -0.5 and 0.5 around the shared edge x = 0, so one arm covers
        // each fully and no seam shows.
        const float right = InsideConvex(p, {{0, -14}, {0, 4}, {18, 22}, {26, 14}});
        return Color(1, 1, 1, std::max(left, right));
    });
    return sprite;
}

std::shared_ptr<Sprite> LevelArt::Diamond() {
    static const auto sprite = Draw("LevelArt/diamond", 80, [](Vector2 p) {
        const float gem = InsideConvex(p, {{0, -34}, {34, 8}, {22, 26}, {-22, 26}, {-34, 8}});
        // Facets: a bright crown, a light left pavilion, a deep right one.
        Color c = p.y > 8 ? Color::Hex(0xb8f4ff) : (p.x < 0 ? Color::Hex(0x4fd6f0) : Color::Hex(0x1f9fc4));
        if (p.y > 8 && std::fabs(p.x) < 10) c = Color::Hex(0xeafcff);
        const float rim = InsideConvex(p, {{0, -30}, {30, 8}, {20, 23}, {-20, 23}, {-30, 8}});
        // Outside the smaller polygon rim falls to 0 and the dark outline colour takes over;
        // inside it rim is 1 and the facet colour stays.
        if (rim < 1) c = Color::Lerp(Color::Hex(0x127a99), c, rim);
        return c.WithAlpha(gem);
    });
    return sprite;
}

std::shared_ptr<Sprite> LevelArt::Iris() {
    static const auto sprite = [] {
        std::shared_ptr<Sprite> drawn = Resources::LoadSprite("Level/Props/iris");
        if (drawn->isPlaceholder()) return drawn;
        const Rect r = drawn->rect();
        Image own(static_cast<int>(r.width), static_cast<int>(r.height));
        // Shifting the sheet by minus the rectangle's corner brings the iris to (0, 0) of its own
        // image.
        own.Blit(drawn->texture()->image(), -static_cast<int>(r.x), -static_cast<int>(r.y));
        auto texture = std::make_shared<Texture>("Level/iris", std::move(own));
        const float quarter = r.width / 4;
        return Sprite::Create(texture, Rect{0, 0, r.width, r.height}, {0.5f, 0.5f}, drawn->pixelsPerUnit(),
                              SpriteBorder{quarter, quarter, quarter, quarter}, "iris");
    }();
    return sprite;
}

} // namespace qt
