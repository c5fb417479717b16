#pragma once
// Draws a textured triangle mesh at its object's transform, through SDL_RenderGeometry.

#include "engine/Fadeable.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <memory>

namespace qt {

/// A mesh in the object's local space, textured and tinted. An invalid mesh is not drawn and is
/// logged once.
class MeshRenderer : public Renderer, public Fadeable {
public:
    /// The triangles, edited freely between frames.
    Mesh mesh;
    /// The picture the uvs sample (uv (0, 0) to (1, 1) spans the sprite, even inside a sheet);
    /// null draws the vertex colours alone.
    std::shared_ptr<Sprite> sprite;

    /// The tint multiplied into every vertex colour (faded by the alpha tweens).
    Color color() const override { return color_; }
    void SetColor(Color c) override { color_ = c; }

    /// Draws the triangles through SDL_RenderGeometry.
    void Draw(RenderTarget& target) override;

private:
    Color color_ = Color::white();
    bool reportedInvalid_ = false;
};

} // namespace qt
