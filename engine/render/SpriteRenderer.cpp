/*
 * Holds what one sprite is drawn with and passes it to the render target together with the
 * transform. The setters report a change only when the value differs. Draw and RefreshStillKey
 * read the same state, so whatever Draw comes to depend on must go into the key too.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/Transform.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

namespace qt {

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    MarkChanged();
}

void SpriteRenderer::SetFlipX(bool flip) {
    if (flip == flipX_) return;
    flipX_ = flip;
    MarkChanged();
}

void SpriteRenderer::SetFlipY(bool flip) {
    if (flip == flipY_) return;
    flipY_ = flip;
    MarkChanged();
}

void SpriteRenderer::SetColor(Color c) {
    if (c == color_) return;
    color_ = c;
    MarkChanged();
}

void SpriteRenderer::Draw(RenderTarget& target) {
    if (!sprite_) return;
    const Transform* t = transform();
    target.DrawSprite(*sprite_, t->position(), t->angle(), t->lossyScale(), color_, flipX_, flipY_);
}

bool SpriteRenderer::RefreshStillKey(StillKey& key, bool moved) const {
    // Without a move the pose stays as the last call left it, so the caller must hand back the
    // same key.
    if (moved) {
        const Transform* t = transform();
        const Vector2 position = t->position(), scale = t->lossyScale();
        key.pose = {position.x, position.y, t->angle(), scale.x, scale.y};
    }
    key.sprite = sprite_.get();
    key.textureStamp = 0;
    if (sprite_) {
        sprite_->texture()->MarkKeyed();
        key.textureStamp = sprite_->texture()->stamp();
    }
    key.tint = {color_.r, color_.g, color_.b, color_.a};
    // One bit per flip, so both together give 3.
    key.flags = (flipX_ ? 1 : 0) | (flipY_ ? 2 : 0);
    return true;
}

} // namespace qt
