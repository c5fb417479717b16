#include "engine/render/SpriteRenderer.h"

#include "engine/Transform.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

namespace qt {

void SpriteRenderer::Draw(RenderTarget& target) {
    if (!sprite) return;
    const Transform* t = transform();
    target.DrawSprite(*sprite, t->position(), t->angle(), t->lossyScale(), color_, flipX, flipY);
}

bool SpriteRenderer::RefreshStillKey(StillKey& key, bool moved) const {
    if (moved) {
        const Transform* t = transform();
        const Vector2 position = t->position(), scale = t->lossyScale();
        key.pose = {position.x, position.y, t->angle(), scale.x, scale.y};
    }
    key.sprite = sprite.get();
    key.textureStamp = sprite ? sprite->texture()->stamp() : 0;
    key.tint = {color_.r, color_.g, color_.b, color_.a};
    key.flags = (flipX ? 1 : 0) | (flipY ? 2 : 0);
    return true;
}

} // namespace qt
