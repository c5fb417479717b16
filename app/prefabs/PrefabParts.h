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

struct PrefabParts {
    /// A new child of `parent` at `localPosition`.
    static GameObject* Child(GameObject& parent, const std::string& name, Vector2 localPosition = {});
    /// A sprite renderer on `object`, drawn on `layer` at `order`, tinted `color`.
    static SpriteRenderer* AddSprite(GameObject& object, std::shared_ptr<Sprite> sprite, const std::string& layer,
                                     int order, Color color = Color::white());
};

} // namespace qt
