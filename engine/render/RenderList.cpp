/*
 * Holds pointers to the world's drawables without owning them, and works out the order they are
 * drawn in. The sorted list is a cache: Add marks it stale, Remove takes the entry out in place,
 * and Sorted rebuilds it when it is stale or the sorting layers have changed.
 */
#include "engine/render/RenderList.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Texture.h"

#include <algorithm>

namespace qt {

Camera* RenderList::MainCamera() const {
    for (Camera* camera : cameras_)
        if (camera->CompareTag("MainCamera")) return camera;
    return cameras_.empty() ? nullptr : cameras_.front();
}

std::vector<ScreenOverlay*> RenderList::SortedOverlays() const {
    std::vector<ScreenOverlay*> sorted = overlays_;
    // A stable sort on a copy keeps overlays of equal order as they were enabled.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ScreenOverlay* a, const ScreenOverlay* b) { return a->sortingOrder < b->sortingOrder; });
    return sorted;
}

void RenderList::Add(Renderer& renderer) {
    renderers_.push_back(&renderer);
    sortedValid_ = false;
    Watch(renderer);
}

void RenderList::Remove(Renderer& renderer) {
    std::erase(renderers_, &renderer);
    if (renderer.watched_) std::erase(watched_, &renderer);
    renderer.watched_ = false;
    // The rest keep their order.
    if (sortedValid_ && std::erase(sorted_, &renderer) > 0) ++sortedVersion_;
}

void RenderList::Watch(Renderer& renderer) {
    if (renderer.watched_) return;
    renderer.watched_ = true;
    watched_.push_back(&renderer);
}

void RenderList::TakeWatched(std::vector<Renderer*>& into) {
    into.clear();
    if (seenRedraws_ != Texture::keyedRedraws()) {
        seenRedraws_ = Texture::keyedRedraws();
        for (Renderer* r : renderers_) Watch(*r);
    }
    std::swap(into, watched_);
}

const std::vector<Renderer*>& RenderList::Sorted() {
    if (sortedValid_ && sortedLayersVersion_ == SortingLayer::version()) return sorted_;
    sortedValid_ = true;
    sortedLayersVersion_ = SortingLayer::version();
    // Counts up on every rebuild, even if the order comes out the same.
    ++sortedVersion_;
    keyed_.clear();
    // The layer fills the high 32 bits and the order, shifted to be non-negative, the low ones.
    // Order -1 becomes 2147483647 and order 0 becomes 2147483648, so negative orders sort first
    // within their layer.
    for (Renderer* r : renderers_)
        keyed_.push_back({(static_cast<long long>(r->sortingLayerValue()) << 32) +
                              (static_cast<long long>(r->sortingOrder()) + 0x80000000LL),
                          r->GetInstanceID(), r});
    // The id settles equal keys, since std::sort alone may swap them.
    auto before = [](const Keyed& a, const Keyed& b) { return a.key != b.key ? a.key < b.key : a.id < b.id; };
    std::sort(keyed_.begin(), keyed_.end(), before);
    sorted_.clear();
    for (const Keyed& k : keyed_) sorted_.push_back(k.renderer);
    return sorted_;
}

} // namespace qt
