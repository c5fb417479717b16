#include "engine/render/SpriteRenderer.h"

#include "engine/Transform.h"
#include "engine/render/RenderTarget.h"

namespace qt {

void SpriteRenderer::Draw(RenderTarget& target) {
    if (!sprite) return;
    const Transform* t = transform();
    target.DrawSprite(*sprite, t->position(), t->angle(), t->lossyScale(), color_, flipX, flipY);
}

} // namespace qt
