#pragma once
// The small steps every prefab factory repeats: a child object at a local position, a sprite on a
// sorting layer.

#include "engine/Math.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>

namespace qt {

class GameObject;
class SpriteRenderer;
class Transform;

struct PrefabParts {
    /// A new child of `parent` at `localPosition`.
    static GameObject* Child(GameObject& parent, const std::string& name, Vector2 localPosition = {});
    /// A sprite renderer on `object`, drawn on `layer` at `order`, tinted `color`.
    static SpriteRenderer* AddSprite(GameObject& object, std::shared_ptr<Sprite> sprite, const std::string& layer,
                                     int order, Color color = Color::white());
    /// A new object under `parent` (none: a root) at a world position, showing `sprite` on `layer`.
    static SpriteRenderer* PlaceSprite(const std::string& name, Transform* parent, Vector2 position,
                                       std::shared_ptr<Sprite> sprite, const std::string& layer, int order = 0);
};

} // namespace qt
