#include "engine/ui/UIImage.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasTarget.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace qt {

namespace {
/// Canvas units per pixel of the sprite (the canvas counts 100 units per world unit).
float UnitsPerPixel(const Sprite& sprite) { return Sprite::kDefaultPixelsPerUnit / sprite.pixelsPerUnit(); }

/// The point of the unit square's edge seen from its centre at `degrees`.
Vector2 SquareEdge(float degrees) {
    const float c = std::cos(degrees * Mathf::Deg2Rad), s = std::sin(degrees * Mathf::Deg2Rad);
    const float t = 0.5f / std::max(std::fabs(c), std::fabs(s));
    return {0.5f + c * t, 0.5f + s * t};
}
} // namespace

void UIImage::SetNativeSize() {
    const auto& s = activeSprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    const float scale = UnitsPerPixel(*s);
    rt->SetSizeWithCurrentAnchors(0, s->rect().width * scale);
    rt->SetSizeWithCurrentAnchors(1, s->rect().height * scale);
}

void UIImage::Draw(CanvasTarget& target, float groupAlpha) {
    const RectTransform* rt = rectTransform();
    const Color tint = DrawColor(groupAlpha);
    if (!rt || tint.a <= 0) return;
    Rect r = rt->rect();
    const Sprite* s = activeSprite().get();
    if (type == ImageType::Filled) return DrawFilled(target, s ? s->drawnTexture().get() : nullptr, s ? s->drawnRect() : Rect{0, 0, 1, 1}, r, tint);
    if (!s) return target.FillRect(r, tint);
    if (type == ImageType::Sliced && !s->border().IsZero()) return DrawSliced(target, *s, r, tint);

    const Rect source = s->drawnRect();
    if (preserveAspect && source.width > 0 && source.height > 0 && r.width > 0 && r.height > 0) {
        const Vector2 pivot = rt->pivot();
        const float spriteAspect = source.width / source.height;
        if (r.width / r.height > spriteAspect) {
            const float w = r.height * spriteAspect;
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        } else {
            const float h = r.width / spriteAspect;
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        }
    }
    target.DrawTexture(*s->drawnTexture(), source, r, tint);
}

void UIImage::DrawSliced(CanvasTarget& target, const Sprite& s, Rect r, Color tint) const {
    const SpriteBorder b = s.border();
    const float unit = UnitsPerPixel(s);
    // Borders in canvas units, shrunk together when the rectangle is smaller than they are.
    float left = b.left * unit, right = b.right * unit, bottom = b.bottom * unit, top = b.top * unit;
    if (left + right > r.width && left + right > 0) {
        const float k = r.width / (left + right);
        left *= k, right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        const float k = r.height / (bottom + top);
        bottom *= k, top *= k;
    }
    const Rect src = s.drawnRect();
    // Columns left to right and rows bottom to top, in the rectangle and in the texture (whose
    // rows run from the top).
    const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    const float us[4] = {src.x, src.x + b.left, src.x + src.width - b.right, src.x + src.width};
    const float vs[4] = {src.y + src.height, src.y + src.height - b.bottom, src.y + b.top, src.y};
    Texture& texture = *s.drawnTexture();
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            const Rect local{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            const Rect source{us[col], vs[row + 1], us[col + 1] - us[col], vs[row] - vs[row + 1]};
            target.DrawTexture(texture, source, local, tint);
        }
}

void UIImage::DrawFilled(CanvasTarget& target, Texture* sprite, Rect source, Rect r, Color tint) const {
    const float amount = Mathf::Clamp01(fillAmount);
    if (amount <= 0) return;
    // A plain colour is filled directly: a stretched one-pixel texture would not survive clipping.
    auto paint = [&](Rect from, Rect to) { sprite ? target.DrawTexture(*sprite, from, to, tint) : target.FillRect(to, tint); };
    if (fillMethod == FillMethod::Horizontal) {
        const float cut = 1 - amount;
        if (fillOrigin == 1) r.x += r.width * cut, source.x += source.width * cut;
        r.width *= amount, source.width *= amount;
        return paint(source, r);
    }
    if (fillMethod == FillMethod::Vertical) {
        const float cut = 1 - amount;
        if (fillOrigin == 1)
            r.y += r.height * cut;
        else
            source.y += source.height * cut; // the texture's rows run from the top
        r.height *= amount, source.height *= amount;
        return paint(source, r);
    }
    if (amount >= 1) return paint(source, r);
    Texture& texture = sprite ? *sprite : *Texture::White();

    // Radial: a fan over the unit square, from the origin's edge, through the corners it passes.
    static constexpr float kOriginAngle[4] = {-90, 0, 90, 180};
    const float start = kOriginAngle[std::clamp(fillOrigin.value(), 0, 3)];
    const float direction = fillClockwise ? -1.0f : 1.0f;
    const float sweep = amount * 360;
    // Distances swept from the start to each corner met on the way, then to the end.
    std::vector<float> along;
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f})
        if (float d = Mathf::Repeat((corner - start) * direction, 360); d > 0 && d < sweep) along.push_back(d);
    std::sort(along.begin(), along.end());
    along.push_back(sweep);

    const float texW = static_cast<float>(std::max(1, texture.width())), texH = static_cast<float>(std::max(1, texture.height()));
    std::vector<Vector2> points, uv;
    auto add = [&](Vector2 unit) {
        points.push_back({r.x + unit.x * r.width, r.y + unit.y * r.height});
        uv.push_back({(source.x + unit.x * source.width) / texW, (source.y + (1 - unit.y) * source.height) / texH});
    };
    add({0.5f, 0.5f});
    add(SquareEdge(start));
    for (float d : along) add(SquareEdge(start + direction * d));
    target.DrawFan(texture, points, uv, tint);
}

} // namespace qt
