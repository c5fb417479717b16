/*
 * Turns a graphic's local shapes into pixel draws and writes them to a DrawList. SetSpace reduces
 * the transform to an origin and two axes in target pixels, which the draws after it map their
 * points with, so it must be called before each graphic draws. A draw is first refused if it is
 * invisible or off the target. It then takes its texture, if it has one, through Use, which also
 * notes it for the recording, and is written as an upright rectangle, a turned copy or triangles.
 */
#include "engine/ui/CanvasTarget.h"

#include "engine/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace qt {

namespace {
// In target pixels per local unit: below this limit, an edge 1000 units long leans by less than
// 0.1 pixel.
constexpr float kAxisEpsilon = 1e-4f;

DrawList::Rgba ToRgba(Color c) {
    return {RenderTarget::ToByte(c.r), RenderTarget::ToByte(c.g), RenderTarget::ToByte(c.b), RenderTarget::ToByte(c.a)};
}
} // namespace

// A screen size of zero gives a factor of 1 instead of a division by zero. A target 960 pixels
// wide for a screen of 1920 gives 0.5.
CanvasTarget::CanvasTarget(SDL_Renderer* renderer, int width, int height, Vector2 screenSize, DrawList& list)
    : renderer_(renderer), list_(list), width_(width), height_(height),
      screenToTarget_{screenSize.x > 0 ? width / screenSize.x : 1, screenSize.y > 0 ? height / screenSize.y : 1} {}

CanvasTarget::~CanvasTarget() {
    // The list outlives this target, so a clip left on would also cut draws replayed after it.
    if (clipped_) list_.Clip(nullptr);
}

void CanvasTarget::SetSpace(const Transform& transform, float canvasScaleFactor) {
    // Screen y grows upwards and target y downwards: with a height of 1080 and a factor of 1,
    // screen y 100 becomes 980.
    auto toTarget = [&](Vector2 screen) { return Vector2{screen.x * screenToTarget_.x, height_ - screen.y * screenToTarget_.y}; };
    origin_ = toTarget(transform.TransformPoint({0, 0}));
    // Taking the origin away leaves direction and length only. An upright axisY_ therefore has a
    // negative y, which AxisAligned tests for.
    axisX_ = toTarget(transform.TransformPoint({1, 0})) - origin_;
    axisY_ = toTarget(transform.TransformPoint({0, 1})) - origin_;
    pixelsPerUnit_ = canvasScaleFactor * screenToTarget_.y;
}

void CanvasTarget::SetClip(bool clipped, Rect clip) {
    if (!clipped) {
        if (clipped_) list_.Clip(nullptr);
        clipped_ = false;
        return;
    }
    if (clipped_ && clip.x == clip_.x && clip.y == clip_.y && clip.width == clip_.width && clip.height == clip_.height)
        return;
    clipped_ = true;
    clip_ = clip;
    // Rounded outwards, so a partly covered pixel stays visible: at factor 1, x 10.4 with width
    // 5.2 runs from 10 to 16. The top edge in the target comes from the clip's upper edge, y plus
    // height, because y is flipped.
    const int x0 = static_cast<int>(std::floor(clip.x * screenToTarget_.x));
    const int x1 = static_cast<int>(std::ceil((clip.x + clip.width) * screenToTarget_.x));
    const int y0 = static_cast<int>(std::floor(height_ - (clip.y + clip.height) * screenToTarget_.y));
    const int y1 = static_cast<int>(std::ceil(height_ - clip.y * screenToTarget_.y));
    const DrawList::IntRect r{x0, y0, x1 - x0, y1 - y0};
    list_.Clip(&r);
}

SDL_Texture* CanvasTarget::Use(Texture& texture) {
    SDL_Texture* uploaded = texture.Get(renderer_);
    // Noted even when the upload gave null, so CanvasRecording::Current can tell when that result
    // changes. A texture drawn twice is listed twice.
    textures_.push_back({&texture, texture.stamp(), uploaded});
    return uploaded;
}

void CanvasTarget::DrawTexture(Texture& texture, Rect source, Rect local, Color tint) {
    if (tint.a <= 0 || local.width <= 0 || local.height <= 0 || source.width <= 0 || source.height <= 0) return;
    if (!Reaches(local)) return;
    SDL_Texture* sdl = Use(texture);
    if (!sdl) return;
    const DrawList::Rgba c = ToRgba(tint);
    // Whole texels, inside the texture (a fill's fraction of a one-pixel texture is that pixel).
    const int texW = std::max(1, texture.width()), texH = std::max(1, texture.height());
    // The start is held to the last texel at most, which leaves the size an upper limit of at
    // least 1, as std::clamp needs. In a texture 64 wide, a source x of 60.3 and width 10 become
    // 60 and 4.
    const int fx = std::clamp(static_cast<int>(std::lround(source.x)), 0, texW - 1);
    const int fy = std::clamp(static_cast<int>(std::lround(source.y)), 0, texH - 1);
    const DrawList::IntRect from{fx, fy, std::clamp(static_cast<int>(std::lround(source.width)), 1, texW - fx),
                                 std::clamp(static_cast<int>(std::lround(source.height)), 1, texH - fy)};

    if (AxisAligned()) {
        int x0, y0, x1, y1;
        if (!PixelRect(local, x0, y0, x1, y1)) return;
        list_.Copy(sdl, texture.stamp(), c, from, {x0, y0, x1 - x0, y1 - y0});
        return;
    }
    // Turned or mirrored: a rotated copy about the rectangle's centre.
    const Vector2 centre = ToTarget(local.center());
    // The angle is taken from the x axis alone, so a mirroring shows in the sign of the cross
    // product. Upright axes (1, 0) and (0, -1) give -1, not mirrored; with x flipped to (-1, 0)
    // the result is 1, mirrored, with a half turn as the angle.
    const float w = axisX_.magnitude() * local.width, h = axisY_.magnitude() * local.height;
    const double angle = std::atan2(axisX_.y, axisX_.x) * Mathf::Rad2Deg;
    const bool mirrored = axisX_.x * axisY_.y - axisX_.y * axisY_.x > 0;
    const float to[4] = {centre.x - w / 2, centre.y - h / 2, w, h};
    list_.CopyTurned(sdl, texture.stamp(), c, from, to, angle, mirrored);
}

void CanvasTarget::FillRect(Rect local, Color color) {
    if (color.a <= 0 || local.width <= 0 || local.height <= 0 || !Reaches(local)) return;
    const DrawList::Rgba c = ToRgba(color);
    if (AxisAligned()) {
        int x0, y0, x1, y1;
        if (!PixelRect(local, x0, y0, x1, y1)) return;
        list_.Fill(c, {x0, y0, x1 - x0, y1 - y0});
        return;
    }
    // Each corner is mapped on its own, going round the rectangle, so triangles 0-1-2 and 0-2-3
    // share a diagonal and cover it once.
    const Vector2 corners[4] = {ToTarget({local.x, local.y}), ToTarget({local.x, local.y + local.height}),
                                ToTarget({local.x + local.width, local.y + local.height}), ToTarget({local.x + local.width, local.y})};
    std::vector<DrawList::Vertex> vertices(4);
    for (int i = 0; i < 4; ++i) vertices[i] = {corners[i].x, corners[i].y, c, 0, 0};
    list_.Geometry(nullptr, 0, vertices, {0, 1, 2, 0, 2, 3});
}

bool CanvasTarget::AxisAligned() const {
    return std::fabs(axisX_.y) < kAxisEpsilon && std::fabs(axisY_.x) < kAxisEpsilon && axisX_.x > 0 && axisY_.y < 0;
}

bool CanvasTarget::PixelRect(Rect local, int& x0, int& y0, int& x1, int& y1) const {
    // Both edges are rounded (not the size), so neighbouring slices meet without gaps.
    const Vector2 topLeft = ToTarget({local.x, local.y + local.height});
    const Vector2 bottomRight = ToTarget({local.x + local.width, local.y});
    // Slices from 0 to 10.4 and from 10.4 to 20.8 become 0 to 10 and 10 to 21. A sliver whose two
    // edges round to the same pixel gives false, and the callers then draw nothing.
    x0 = static_cast<int>(std::lround(topLeft.x)), y0 = static_cast<int>(std::lround(topLeft.y));
    x1 = static_cast<int>(std::lround(bottomRight.x)), y1 = static_cast<int>(std::lround(bottomRight.y));
    return x1 > x0 && y1 > y0;
}

// Tests the bounding box of the mapped points, so a turned shape may pass while just missing a
// corner of the target, but one that touches it is not dropped. With no points the box stays
// inverted and the answer is false.
bool CanvasTarget::Reaches(const Vector2* local, std::size_t count) const {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (std::size_t i = 0; i < count; ++i) {
        const Vector2 p = ToTarget(local[i]);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    // A pixel of margin: edges are rounded and filtered.
    return x1 > -1 && y1 > -1 && x0 < width_ + 1 && y0 < height_ + 1;
}

bool CanvasTarget::Reaches(Rect local) const {
    const Vector2 corners[4] = {{local.x, local.y}, {local.x, local.y + local.height},
                                {local.x + local.width, local.y + local.height}, {local.x + local.width, local.y}};
    return Reaches(corners, 4);
}

void CanvasTarget::DrawFan(Texture& texture, const std::vector<Vector2>& points, const std::vector<Vector2>& uv,
                           Color tint) {
    if (tint.a <= 0 || points.size() < 3 || uv.size() != points.size() || !Reaches(points.data(), points.size())) return;
    SDL_Texture* sdl = Use(texture);
    if (!sdl) return;
    const DrawList::Rgba c = ToRgba(tint);
    std::vector<DrawList::Vertex> vertices(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vector2 p = ToTarget(points[i]);
        vertices[i] = {p.x, p.y, c, uv[i].x, uv[i].y};
    }
    std::vector<int> indices;
    // Each triangle joins the first point to two neighbours: five points give 0-1-2, 0-2-3 and
    // 0-3-4.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    list_.Geometry(sdl, texture.stamp(), vertices, indices);
}

void CanvasTarget::DrawPlaceholder(Rect local) {
    Texture& checker = *Texture::Placeholder();
    DrawTexture(checker, {0, 0, static_cast<float>(checker.width()), static_cast<float>(checker.height())}, local,
                Color::white());
}

} // namespace qt
