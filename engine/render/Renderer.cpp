#include "engine/render/Renderer.h"

#include "engine/Transform.h"
#include "engine/render/RenderList.h"
#include "engine/render/SortingLayer.h"

namespace qt {

void Renderer::SetSortingLayerName(const std::string& name) {
    if (name == sortingLayerName_) return;
    sortingLayerName_ = name;
    if (list_) list_->Resort();
}

void Renderer::SetSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    if (list_) list_->Resort();
}

int Renderer::sortingLayerValue() const { return SortingLayer::GetLayerValueFromName(sortingLayerName_); }

void Renderer::TrackStillness(long long frame) {
    if (frame == trackedFrame_) return;
    trackedFrame_ = frame;
    const unsigned long long version = tracked_->version();
    StillKey key = lastKey_;
    if (!RefreshStillKey(key, version != keyVersion_)) {
        unchangedFrames_ = 0;
        return;
    }
    keyVersion_ = version;
    unchangedFrames_ = key == lastKey_ ? unchangedFrames_ + 1 : 0;
    lastKey_ = key;
}

void Renderer::OnEnable() {
    unchangedFrames_ = 0;
    tracked_ = transform();
    if (World* world = World::current()) {
        list_ = &world->System<RenderList>();
        list_->Add(*this);
    }
}

void Renderer::OnDisable() {
    if (list_) list_->Remove(*this);
    list_ = nullptr;
}

} // namespace qt
