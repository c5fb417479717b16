#pragma once
// Base of everything drawn in the world (sprites, meshes, particles). A renderer is drawn while it
// is enabled and its object active, ordered by sorting layer, then sorting order, then creation.

#include "engine/Behaviour.h"
#include "engine/render/StillKey.h"

#include <string>

namespace qt {

class RenderList;
class RenderTarget;
class Transform;

/// A world-space drawable. Subclasses overriding OnEnable / OnDisable must call these versions.
class Renderer : public Behaviour {
public:
    /// The sorting layer by name (see SortingLayer); unknown names draw as "Default".
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(const std::string& name);
    /// The order within the layer: higher is drawn later (in front).
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

    /// The rank of sortingLayerName among the sorting layers.
    int sortingLayerValue() const;

    /// Draws this renderer; called by the frame renderer in draw order.
    virtual void Draw(RenderTarget& target) = 0;

    /// Frames drawn in a row with the same key (kept by the still layers), counted up to the
    /// `stillFrames` TrackStillness is given: past that nothing reads the key until a change notice.
    int unchangedFrames() const { return unchangedFrames_; }
    /// Compares this frame's key with the last one, once per frame number, and stays watched by its
    /// list while fewer than `stillFrames` frames in a row were the same.
    void TrackStillness(long long frame, int stillFrames);
    /// What it draws with may have changed: its list tracks it again next frame.
    void MarkChanged();
    /// Start loading what TrackStillness reads, some renderers ahead of it: first the renderer,
    /// then (once that is in) its transform. The watched renderers lie all over the
    /// heap, and the GL driver has pushed them out of cache by then; one miss after another costs
    /// far more than the walk itself.
    void PrefetchTracking() const {
        __builtin_prefetch(this); // the virtual table pointer
        // The tracked state closes the base, and a subclass's key fields follow it.
        for (int line = 0; line < 3; ++line) __builtin_prefetch(reinterpret_cast<const char*>(&tracked_) + 64 * line);
    }
    void PrefetchTransform() const {
        // Its version lies in its first 128 bytes: three lines, wherever the object starts.
        for (int line = 0; line < 3; ++line) __builtin_prefetch(reinterpret_cast<const char*>(tracked_) + 64 * line);
    }

    /// Joins the draw list.
    void OnEnable() override;
    /// Leaves the draw list.
    void OnDisable() override;

protected:
    /// Brings `key`, as it was at the last tracked frame, up to what this renderer draws with now;
    /// the transform's part only when `moved` (its version changed since), as reading the world
    /// pose of every renderer each frame is what costs. False for renderers that change every
    /// frame by themselves (particles, meshes) and are never drawn from a cache.
    virtual bool RefreshStillKey(StillKey& /*key*/, bool /*moved*/) const { return false; }

private:
    friend class RenderList;
    friend class Transform;
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
    /// The draw list it is on while enabled, told when its sort keys change.
    RenderList* list_ = nullptr;
    /// Its transform, read every frame: through the game object that is one more cache miss per
    /// renderer, as the GL driver's threads keep evicting the scene.
    Transform* tracked_ = nullptr;
    /// The next renderer on the same transform, told of its moves.
    Renderer* nextOnTransform_ = nullptr;
    /// On its list's watched list.
    bool watched_ = false;
    StillKey lastKey_;
    unsigned long long keyVersion_ = ~0ull; ///< the transform version lastKey_ was read at
    int unchangedFrames_ = 0;
    long long trackedFrame_ = -1;
};

} // namespace qt
