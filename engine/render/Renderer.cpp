#include "engine/render/Renderer.h"

#include "engine/render/RenderList.h"
#include "engine/render/SortingLayer.h"

namespace qt {

int Renderer::sortingLayerValue() const {
    // The name lookup is cached until the name or the layer list changes.
    if (cachedLayersVersion_ != SortingLayer::version() || cachedLayerName_ != sortingLayerName) {
        cachedLayerValue_ = SortingLayer::GetLayerValueFromName(sortingLayerName);
        cachedLayerName_ = sortingLayerName;
        cachedLayersVersion_ = SortingLayer::version();
    }
    return cachedLayerValue_;
}

void Renderer::OnEnable() {
    if (World* world = World::current()) world->System<RenderList>().Add(*this);
}

void Renderer::OnDisable() {
    if (World* world = World::current()) world->System<RenderList>().Remove(*this);
}

} // namespace qt
