/*
 * Builds child objects and sprite renderers for the prefab factories; PlaceSprite creates its
 * object, then leaves the renderer to AddSprite.
 */
#include "app/prefabs/PrefabParts.h"

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace qt {

GameObject* PrefabParts::Child(GameObject& parent, const std::string& name, Vector2 localPosition) {
    GameObject* child = GameObject::Create(name, parent.transform());
    // The offset is local, so it turns with the parent: the exit arrow at {0, 0.27} swings round
    // the gate with its pivot.
    child->transform()->SetLocalPosition(localPosition);
    return child;
}

SpriteRenderer* PrefabParts::AddSprite(GameObject& object, std::shared_ptr<Sprite> sprite, const std::string& layer,
                                       int order, Color color) {
    auto* renderer = object.AddComponent<SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    renderer->SetSortingLayerName(layer);
    renderer->SetSortingOrder(order);
    renderer->SetColor(color);
    return renderer;
}

SpriteRenderer* PrefabParts::PlaceSprite(const std::string& name, Transform* parent, Vector2 position,
                                         std::shared_ptr<Sprite> sprite, const std::string& layer, int order) {
    GameObject* go = GameObject::Create(name, parent);
    // A world position, set once the parent is known, so the parent's own place does not shift the
    // sprite.
    go->transform()->SetPosition(position);
    return AddSprite(*go, std::move(sprite), layer, order);
}

} // namespace qt
