#include "engine/render/MeshRenderer.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/render/DrawCalls.h"
#include "engine/render/RenderTarget.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace qt {

namespace {
/// SDL's software renderer crashes on textured triangles much above a screen's width; bigger
/// ones are drawn as pieces no wider or taller than this many pixels.
constexpr float MaxTrianglePixels = 512;

SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    auto mid = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
    return {{(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2},
            {mid(a.color.r, b.color.r), mid(a.color.g, b.color.g), mid(a.color.b, b.color.b), mid(a.color.a, b.color.a)},
            {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2}};
}

/// Appends the triangle, cut at its edges' midpoints until every piece is small enough. The
/// renderer interpolates linearly across a triangle, so the pieces draw the same picture.
void AppendTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, std::vector<SDL_Vertex>& out) {
    const float minX = std::min({a.position.x, b.position.x, c.position.x});
    const float maxX = std::max({a.position.x, b.position.x, c.position.x});
    const float minY = std::min({a.position.y, b.position.y, c.position.y});
    const float maxY = std::max({a.position.y, b.position.y, c.position.y});
    if (maxX - minX <= MaxTrianglePixels && maxY - minY <= MaxTrianglePixels) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    const SDL_Vertex ab = Midpoint(a, b), bc = Midpoint(b, c), ca = Midpoint(c, a);
    AppendTriangle(a, ab, ca, out);
    AppendTriangle(ab, b, bc, out);
    AppendTriangle(ca, bc, c, out);
    AppendTriangle(ab, bc, ca, out);
}
} // namespace

void MeshRenderer::Draw(RenderTarget& target) {
    if (mesh.triangles.empty() || color_.a <= 0) return;
    if (!mesh.IsValid()) {
        if (!reportedInvalid_) Debug::LogError("Mesh of " + gameObject()->name + " is inconsistent: not drawn");
        reportedInvalid_ = true;
        return;
    }
    reportedInvalid_ = false;
    // Sprite uvs (from the bottom left) to texture coordinates (from the top left).
    Rect area{0, 0, 1, 1};
    SDL_Texture* sdlTexture = nullptr;
    if (sprite) {
        Texture& texture = *sprite->drawnTexture();
        const float w = static_cast<float>(texture.width()), h = static_cast<float>(texture.height());
        const Rect r = sprite->drawnRect();
        area = {r.x / w, r.y / h, r.width / w, r.height / h};
        sdlTexture = texture.Get(target.renderer());
    }
    std::vector<SDL_Vertex> vertices(mesh.vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vector2 p = target.WorldToPixel(transform()->TransformPoint(mesh.vertices[i]));
        const Color c = mesh.colors.empty() ? color_
                                            : Color{mesh.colors[i].r * color_.r, mesh.colors[i].g * color_.g,
                                                    mesh.colors[i].b * color_.b, mesh.colors[i].a * color_.a};
        vertices[i] = {{p.x, p.y}, {RenderTarget::ToByte(c.r), RenderTarget::ToByte(c.g), RenderTarget::ToByte(c.b), RenderTarget::ToByte(c.a)},
                       {area.x + mesh.uv[i].x * area.width, area.y + (1 - mesh.uv[i].y) * area.height}};
    }
    std::vector<SDL_Vertex> pieces;
    pieces.reserve(mesh.triangles.size());
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3)
        AppendTriangle(vertices[mesh.triangles[i]], vertices[mesh.triangles[i + 1]], vertices[mesh.triangles[i + 2]], pieces);
    SDL_RenderGeometry(target.renderer(), sdlTexture, pieces.data(), static_cast<int>(pieces.size()), nullptr, 0);
    DrawCalls::Add();
}

} // namespace qt
