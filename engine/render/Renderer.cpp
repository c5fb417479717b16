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

void Renderer::TrackStillness(long long frame) {
    if (frame == trackedFrame_) return;
    trackedFrame_ = frame;
    StillKey key;
    if (!GetStillKey(key)) {
        unchangedFrames_ = 0;
        return;
    }
    unchangedFrames_ = key == lastKey_ && trackedFrame_ >= 0 ? unchangedFrames_ + 1 : 0;
    lastKey_ = key;
}

void Renderer::OnEnable() {
    unchangedFrames_ = 0;
    if (World* world = World::current()) world->System<RenderList>().Add(*this);
}

void Renderer::OnDisable() {
    if (World* world = World::current()) world->System<RenderList>().Remove(*this);
}

} // namespace qt
