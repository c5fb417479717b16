#pragma once
// The world's drawables: every enabled renderer, camera and screen overlay, kept by the world for
// the frame renderer.

#include "engine/World.h"

#include <cstdint>
#include <vector>

namespace qt {

class Camera;
class Renderer;
class ScreenOverlay;

/// Registry of the enabled renderers and cameras of one world. Renderers and cameras add and
/// remove themselves in OnEnable / OnDisable.
class RenderList final : public WorldSystem {
public:
    /// Its place in the frame loop.
    static constexpr SystemOrder order = SystemOrder::RenderList;
    /// Made by World::System on first use.
    explicit RenderList(World&) {}

    /// Called from OnEnable / OnDisable of renderers and cameras.
    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void Add(Camera& camera) { cameras_.push_back(&camera); }
    void Remove(Camera& camera) { std::erase(cameras_, &camera); }
    void Add(ScreenOverlay& overlay) { overlays_.push_back(&overlay); }
    void Remove(ScreenOverlay& overlay) { std::erase(overlays_, &overlay); }

    /// Renderers to track next frame: changed since they were last tracked, or still counting up.
    void Watch(Renderer& renderer);
    /// Hands the watched renderers over into `into` (emptied first), leaving none watched; every
    /// renderer when a texture one is keyed with was drawn into since, as that tells nobody.
    void TakeWatched(std::vector<Renderer*>& into);

    /// A renderer's sorting layer or order changed: the next Sorted sorts again.
    void Resort() { sortedValid_ = false; }
    /// The renderers in draw order: sorting layer, sorting order, then creation. Kept from frame
    /// to frame, sorted again only after a change.
    const std::vector<Renderer*>& Sorted();
    /// Changes whenever the list Sorted returns changes: the same version, the same renderers in
    /// the same places.
    unsigned long long sortedVersion() const { return sortedVersion_; }
    /// Enabled cameras on active objects, in the order they were enabled.
    const std::vector<Camera*>& cameras() const { return cameras_; }
    /// Enabled screen overlays by sorting order, then in the order they were enabled.
    std::vector<ScreenOverlay*> SortedOverlays() const;
    /// The first camera tagged "MainCamera", else the first camera; nullptr when there is none.
    Camera* MainCamera() const;

private:
    std::vector<Renderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<ScreenOverlay*> overlays_;
    struct Keyed {
        long long key;
        int id;
        Renderer* renderer;
    };
    std::vector<Renderer*> watched_;
    std::uint64_t seenRedraws_ = 0; ///< Texture::keyedRedraws() at the last TakeWatched
    std::vector<Keyed> keyed_;
    std::vector<Renderer*> sorted_;
    bool sortedValid_ = false;
    int sortedLayersVersion_ = 0; ///< SortingLayer::version() the list was sorted with
    unsigned long long sortedVersion_ = 0;
};

} // namespace qt
