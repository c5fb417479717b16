/*
 * Setters store their value and call Refresh, which pushes the whole state to the MeshRenderer and
 * has the subclass refill its mesh. Refresh obtains the renderer on first use, so a setter does
 * not depend on Awake having run.
 */
#include "play/MeshBehaviour.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SortingLayer.h"

#include <utility>

namespace qt {

void MeshBehaviour::SetSprite(std::shared_ptr<Sprite> sprite) {
    _sprite = std::move(sprite);
    Refresh();
}

void MeshBehaviour::SetColor(Color color) {
    _color = color;
    Refresh();
}

void MeshBehaviour::SetSortingLayerIndex(int index) {
    _sortingLayerIndex = index;
    // Only warns: the index is stored as given, and Refresh picks the fallback.
    if (index < 0 || index >= static_cast<int>(SortingLayer::layers().size()))
        Debug::LogWarning(gameObject()->name + ": sorting layer index " + std::to_string(index) +
                          " out of range, drawn as Default");
    Refresh();
}

void MeshBehaviour::SetOrderInLayer(int order) {
    _orderInLayer = order;
    Refresh();
}

void MeshBehaviour::Awake() { Refresh(); }

void MeshBehaviour::Refresh() {
    if (!renderer_) {
        renderer_ = GetComponent<MeshRenderer>();
        if (!renderer_) renderer_ = gameObject()->AddComponent<MeshRenderer>();
    }
    renderer_->sprite = _sprite;
    renderer_->SetColor(_color);
    const auto& layers = SortingLayer::layers();
    // Tested again before indexing: with 3 layers, 0 to 2 are valid, while -1 and 3 give Default.
    const bool known = _sortingLayerIndex >= 0 && _sortingLayerIndex < static_cast<int>(layers.size());
    renderer_->SetSortingLayerName(known ? layers[_sortingLayerIndex] : "Default");
    renderer_->SetSortingOrder(_orderInLayer);
    // InOutSprite derives its uvs from the sprite, so a new sprite needs a new mesh too.
    BuildMesh(renderer_->mesh);
}

} // namespace qt
