/*
 * Builds sprites complete in one step, either from a texture or as a copy of another sprite that
 * is drawn from a page.
 */
#include "engine/render/Sprite.h"

#include <utility>

namespace qt {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                       SpriteBorder border, std::string name) {
    std::shared_ptr<Sprite> sprite(new Sprite());
    // Has to come before the texture is moved from, as an empty name falls back to the texture's.
    sprite->name_ = name.empty() ? texture->name() : std::move(name);
    sprite->texture_ = std::move(texture);
    sprite->rect_ = rect;
    sprite->pageRect_ = rect;
    sprite->pivot_ = pivot;
    // size() divides by this, so zero or less becomes the default.
    sprite->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : kDefaultPixelsPerUnit;
    sprite->border_ = border;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Create(std::move(texture), whole, {0.5f, 0.5f}, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::OnPage(const Sprite& sprite, std::shared_ptr<Texture> page, int x, int y) {
    std::shared_ptr<Sprite> placed(new Sprite(sprite));
    placed->page_ = std::move(page);
    // Offset from the place in the sprite's own texture: a rect at (10, 20) with its texture at
    // (256, 0) gives (266, 20).
    placed->pageRect_ = {sprite.rect_.x + x, sprite.rect_.y + y, sprite.rect_.width, sprite.rect_.height};
    return placed;
}

} // namespace qt
