#include "engine/ui/CanvasRecording.h"

#include "engine/Transform.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiStamp.h"

namespace qt {

bool CanvasRecording::Current(const Frame& frame) const {
    // The stamp first: while it holds, nothing tracked was destroyed, so the pointers are good.
    if (!valid_ || stamp_ != UiStamp::Now() || !(frame == frame_)) return false;
    // Nothing it drew from changed since the recording began (true most frames): no need to read each.
    if (watched_.lastChange() <= versionAtBegin_ && Texture::changes() == texturesAtBegin_) return true;
    // The transforms and textures lie all over the heap, pushed out of cache since the last frame:
    // load them all at once rather than one miss after another.
    for (const auto& item : items_) item.first->PrefetchVersion();
    for (const CanvasTarget::TextureUse& use : textures_) use.texture->Prefetch();
    for (const auto& [transform, version] : items_)
        if (transform->version() != version) return false;
    for (const CanvasTarget::TextureUse& use : textures_)
        if (use.texture->stamp() != use.stamp || use.texture->Get(frame.renderer) != use.uploaded) return false;
    return true;
}

DrawList& CanvasRecording::Begin() {
    static unsigned long long recordings = 0;
    generation_ = ++recordings;
    versionAtBegin_ = Transform::versionNow();
    texturesAtBegin_ = Texture::changes();
    valid_ = false;
    items_.clear();
    list_.clear();
    return list_;
}

void CanvasRecording::Track(Transform& transform) {
    watched_.Add(transform);
    items_.emplace_back(&transform, transform.version());
}

void CanvasRecording::Finish(const Frame& frame, const std::vector<CanvasTarget::TextureUse>& textures) {
    frame_ = frame;
    stamp_ = UiStamp::Now();
    textures_ = textures;
    valid_ = true;
}

} // namespace qt
