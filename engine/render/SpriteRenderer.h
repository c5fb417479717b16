#pragma once
// Draws one sprite at its object's transform.

#include "engine/Fadeable.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <memory>

namespace qt {

/// A sprite with its pivot on the object's position, turned and scaled with the transform
/// (lossyScale and world angle), tinted by color.
class SpriteRenderer : public Renderer, public Fadeable {
public:
    /// What is drawn; nothing is drawn while it is null.
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    /// Mirror the picture left-right / top-bottom about the pivot.
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip);
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip);

    /// The tint multiplied into the sprite (faded by the alpha tweens).
    Color color() const override { return color_; }
    void SetColor(Color c) override;

    /// Draws the sprite at the transform's world position, angle and lossy scale.
    void Draw(RenderTarget& target) override;

protected:
    bool RefreshStillKey(StillKey& key, bool moved) const override;

private:
    // Set through the setters, which tell the still layers.
    std::shared_ptr<Sprite> sprite_;
    bool flipX_ = false;
    bool flipY_ = false;
    Color color_ = Color::white();
};

} // namespace qt
