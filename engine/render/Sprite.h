#pragma once
// A rectangle of a texture with a pivot and a scale to world units: what sprite renderers, UI
// images and particles draw.

#include "engine/Math.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace qt {

/// Nine-slice borders in pixels, measured inwards from each edge of a sprite's rectangle.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    /// True when the sprite has no nine-slice borders.
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

/// Where a sprite sits in its texture and how big it is in the world. Shared and immutable once made.
class Sprite {
public:
    /// The default scale: 100 texture pixels are one world unit (a 30 px cell is 0.3 units).
    static constexpr float kDefaultPixelsPerUnit = 100;

    /// A sprite on `texture` covering `rect` (pixels, from the texture's top left), its pivot given
    /// as a fraction of the rect from the bottom left ((0.5, 0.5) is the centre).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = kDefaultPixelsPerUnit, SpriteBorder border = {},
                                          std::string name = {});
    /// The whole texture as one sprite.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, float pixelsPerUnit = kDefaultPixelsPerUnit);
    /// The same sprite, drawn from a copy of its texture whose top-left corner is at (x, y) on `page`.
    static std::shared_ptr<Sprite> OnPage(const Sprite& sprite, std::shared_ptr<Texture> page, int x, int y);

    /// Its name in its sheet (or the file it came from).
    const std::string& name() const { return name_; }
    /// The texture it is a part of.
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    /// The rectangle in texture pixels, (x, y) its top-left corner.
    Rect rect() const { return rect_; }
    /// What the world draws it from: the shared page its texture was copied onto, else its texture.
    const std::shared_ptr<Texture>& drawnTexture() const { return page_ ? page_ : texture_; }
    /// Its rectangle on drawnTexture().
    Rect drawnRect() const { return pageRect_; }
    /// The point placed on the object's position, as a fraction of the rect from its bottom left.
    Vector2 pivot() const { return pivot_; }
    /// Texture pixels per world unit.
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    /// Nine-slice borders in texture pixels.
    SpriteBorder border() const { return border_; }
    /// Width and height in world units at scale 1.
    Vector2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
    /// True when this stands for an image or sheet entry that could not be found.
    bool isPlaceholder() const { return texture_->isPlaceholder(); }

private:
    Sprite() = default;
    std::string name_;
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    std::shared_ptr<Texture> page_;
    Rect pageRect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = kDefaultPixelsPerUnit;
    SpriteBorder border_;
};

} // namespace qt
