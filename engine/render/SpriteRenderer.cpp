#include "engine/render/SpriteRenderer.h"

#include "engine/Transform.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

namespace qt {

const SpriteRenderer::Pose& SpriteRenderer::WorldPose() const {
    const Transform* t = transform();
    if (const unsigned long long version = t->version(); version != pose_.version)
        pose_ = {version, t->position(), t->lossyScale(), t->angle()};
    return pose_;
}

void SpriteRenderer::Draw(RenderTarget& target) {
    if (!sprite) return;
    const Pose& pose = WorldPose();
    target.DrawSprite(*sprite, pose.position, pose.angle, pose.scale, color_, flipX, flipY);
}

bool SpriteRenderer::GetStillKey(StillKey& key) const {
    const Pose& pose = WorldPose();
    key.sprite = sprite.get();
    key.textureStamp = sprite ? sprite->texture()->stamp() : 0;
    key.values = {pose.position.x, pose.position.y, pose.angle, pose.scale.x, pose.scale.y,
                  color_.r, color_.g, color_.b, color_.a};
    key.flags = (flipX ? 1 : 0) | (flipY ? 2 : 0);
    return true;
}

} // namespace qt
