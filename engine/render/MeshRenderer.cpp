#include "engine/render/MeshRenderer.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/render/RenderTarget.h"

#include <SDL.h>

#include <vector>

namespace qt {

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
        const float w = static_cast<float>(sprite->texture()->width()), h = static_cast<float>(sprite->texture()->height());
        const Rect r = sprite->rect();
        area = {r.x / w, r.y / h, r.width / w, r.height / h};
        sdlTexture = sprite->texture()->Get(target.renderer());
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
    SDL_RenderGeometry(target.renderer(), sdlTexture, vertices.data(), static_cast<int>(vertices.size()),
                       mesh.triangles.data(), static_cast<int>(mesh.triangles.size()));
}

} // namespace qt
