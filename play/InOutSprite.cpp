#include "play/InOutSprite.h"

#include "engine/render/Texture.h"

#include <algorithm>

namespace qt {

namespace {
/// The outer rectangle's lower-left corner for a pivot; unknown values count as Center.
Vector2 PivotOffset(Pivot pivot, float W, float H) {
    switch (pivot) {
    case Pivot::TopLeft: return {0, -H};
    case Pivot::Top: return {-W / 2, -H};
    case Pivot::TopRight: return {-W, -H};
    case Pivot::Left: return {0, -H / 2};
    case Pivot::Right: return {-W, -H / 2};
    case Pivot::BottomLeft: return {0, 0};
    case Pivot::Bottom: return {-W / 2, 0};
    case Pivot::BottomRight: return {-W, 0};
    case Pivot::Center: break;
    }
    return {-W / 2, -H / 2};
}

/// How far the opening reaches past an outer edge, as a share of its size; 0 when it does not
/// (or has no size).
float Overshoot(float past, float size) {
    if (size <= 0) return 0;
    const float m = past / size;
    return m > 0 ? m : 0;
}
} // namespace

void InOutSprite::SetOuterSize(Vector2 size) {
    _outerSize = size;
    Refresh();
}

void InOutSprite::SetInnerSize(Vector2 size) {
    _innerSize = size;
    Refresh();
}

void InOutSprite::SetInnerPosition(Vector2 position) {
    _innerPosition = position;
    Refresh();
}

void InOutSprite::SetPivot(Pivot pivot) {
    _pivot = pivot;
    Refresh();
}

float InOutSprite::InnerSize() const { return (_innerSize.x + _innerSize.y) / 2; }

void InOutSprite::SetInnerSize(float size) { SetInnerSize(Vector2{size, size}); }

void InOutSprite::BuildMesh(Mesh& mesh) {
    Rebuild();
    mesh.vertices.assign(_vertices.begin(), _vertices.end());
    mesh.uv.assign(_uvs.begin(), _uvs.end());
    mesh.colors.clear();
    mesh.triangles.clear();
    // Cells squeezed to nothing (an opening clamped to the outer edge) are left out.
    for (std::size_t i = 0; i < _triangles.size(); i += 6) {
        const int a = _triangles[i];
        if (_vertices[a].x == _vertices[a + 1].x || _vertices[a].y == _vertices[a + 4].y) continue;
        mesh.triangles.insert(mesh.triangles.end(), _triangles.begin() + i, _triangles.begin() + i + 6);
    }
}

void InOutSprite::Rebuild() {
    // 1. Outer rectangle.
    const float W = _outerSize.x, H = _outerSize.y;
    const Vector2 origin = PivotOffset(_pivot, W, H);
    const float x0 = origin.x, y0 = origin.y, x3 = x0 + W, y3 = y0 + H;

    // 2. The opening.
    const float w = _innerSize.x, h = _innerSize.y;
    const float L = x0 + _innerPosition.x + (W - w) / 2, R = L + w;
    const float B = y0 + _innerPosition.y + (H - h) / 2, T = B + h;
    const float xs[4] = {x0, Mathf::Clamp(L, x0, x3), Mathf::Clamp(R, x0, x3), x3};
    const float ys[4] = {y0, Mathf::Clamp(B, y0, y3), Mathf::Clamp(T, y0, y3), y3};

    // 3. Texture coordinates from the nine-slice borders; the sprite's rectangle is measured from
    // the texture's bottom, as the uvs are.
    float tw = 1, th = 1;
    Rect r{0, 0, 1, 1};
    SpriteBorder border;
    if (const auto& s = sprite()) {
        tw = static_cast<float>(s->texture()->width());
        th = static_cast<float>(s->texture()->height());
        const Rect topDown = s->rect();
        r = {topDown.x, th - topDown.y - topDown.height, topDown.width, topDown.height};
        border = s->border();
    }
    const float u0 = r.x / tw, t0 = r.y / th;
    float u1 = border.left / tw, u2 = 1 - border.right / tw;
    float t1 = border.bottom / th, t2 = 1 - border.top / th;
    const float u3 = u0 + r.width / tw, t3 = t0 + r.height / th;
    const float spanU = u2 - u1, spanT = t2 - t1;
    u1 += spanU * Overshoot(x0 - L, w);
    u2 -= spanU * Overshoot(R - x3, w);
    t1 += spanT * Overshoot(y0 - B, h);
    t2 -= spanT * Overshoot(T - y3, h);
    const float us[4] = {u0, u1, u2, u3};
    const float ts[4] = {t0, t1, t2, t3};

    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            _vertices[4 * row + col] = {xs[col], ys[row]};
            _uvs[4 * row + col] = {us[col], ts[row]};
        }
    int i = 0;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const int a = 4 * row + col;
            for (int index : {a, a + 4, a + 5, a, a + 5, a + 1}) _triangles[i++] = index;
        }
}

} // namespace qt
