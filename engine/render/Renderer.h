#pragma once
// Base of everything drawn in the world (sprites, meshes, particles). A renderer is drawn while it
// is enabled and its object active, ordered by sorting layer, then sorting order, then creation.

#include "engine/Behaviour.h"
#include "engine/render/StillKey.h"

#include <string>

namespace qt {

class RenderTarget;

/// A world-space drawable. Subclasses overriding OnEnable / OnDisable must call these versions.
class Renderer : public Behaviour {
public:
    /// The sorting layer by name (see SortingLayer); unknown names draw as "Default".
    std::string sortingLayerName = "Default";
    /// The order within the layer: higher is drawn later (in front).
    int sortingOrder = 0;

    /// The rank of sortingLayerName among the sorting layers.
    int sortingLayerValue() const;

    /// Draws this renderer; called by the frame renderer in draw order.
    virtual void Draw(RenderTarget& target) = 0;
    /// Fills what this renderer draws with; false for renderers that change every frame by
    /// themselves (particles, meshes) and are never drawn from a cache.
    virtual bool GetStillKey(StillKey&) const { return false; }

    /// Frames drawn in a row with the same key (kept by the still layers).
    int unchangedFrames() const { return unchangedFrames_; }
    /// Compares this frame's key with the last one, once per frame number.
    void TrackStillness(long long frame);

    /// Joins the draw list.
    void OnEnable() override;
    /// Leaves the draw list.
    void OnDisable() override;

private:
    StillKey lastKey_;
    int unchangedFrames_ = 0;
    long long trackedFrame_ = -1;
    mutable std::string cachedLayerName_;
    mutable int cachedLayerValue_ = 0;
    mutable int cachedLayersVersion_ = -1;
};

} // namespace qt
