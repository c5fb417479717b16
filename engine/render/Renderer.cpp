/*
 * Keeps a drawable's place in the world's render list and decides how long that list goes on
 * watching it. A changed sorting value makes the list sort again; OnEnable ties the renderer to
 * its transform and joins the current world's list, and OnDisable undoes both. TrackStillness
 * counts frames with an equal key and asks to be watched again until the count is high enough.
 */
#include "engine/render/Renderer.h"

#include "engine/Transform.h"
#include "engine/render/RenderList.h"
#include "engine/render/SortingLayer.h"

#include <algorithm>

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

void Renderer::TrackStillness(long long frame, int stillFrames) {
    watched_ = false; // its list handed it over
    if (frame != trackedFrame_) {
        trackedFrame_ = frame;
        const unsigned long long version = tracked_->version();
        StillKey key = lastKey_;
        if (RefreshStillKey(key, version != keyVersion_)) {
            keyVersion_ = version;
            // With stillFrames 3, equal keys take the count through 1 and 2 to 3, where it stays;
            // one different key sets it back to 0.
            unchangedFrames_ = key == lastKey_ ? std::min(unchangedFrames_ + 1, stillFrames) : 0;
            lastKey_ = key;
        } else {
            unchangedFrames_ = 0;
        }
    }
    if (unchangedFrames_ < stillFrames) MarkChanged();
}

void Renderer::MarkChanged() {
    if (list_ && !watched_) list_->Watch(*this);
}

void Renderer::OnEnable() {
    unchangedFrames_ = 0;
    tracked_ = transform();
    tracked_->AddDrawn(*this);
    if (World* world = World::current()) {
        list_ = &world->System<RenderList>();
        list_->Add(*this);
    }
}

void Renderer::OnDisable() {
    if (tracked_) tracked_->RemoveDrawn(*this);
    if (list_) list_->Remove(*this);
    list_ = nullptr;
}

} // namespace qt
