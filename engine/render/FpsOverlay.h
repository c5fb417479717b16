#pragma once
// The developer's frame-rate display: "60 FPS 16.7 MS" in the top-left corner, drawn over
// everything through the debug overlay. F3 switches it; so does SetVisible, and
// QUARTERTURN_FPS=1 starts with it on.

#include "engine/World.h"

namespace qt {

/// Measures the real frame times of a world and draws the rate while visible.
class FpsOverlay final : public WorldSystem {
public:
    /// Its place in the frame loop.
    static constexpr SystemOrder order = SystemOrder::FpsOverlay;
    /// Made by World::System when the debug overlay first asks for it.
    explicit FpsOverlay(World& world) : world_(world) {}

    /// Shows or hides the display (in every world).
    static void SetVisible(bool visible);
    /// Whether the display is shown.
    static bool visible();

    /// Frames per second over the last half second (0 until the first half second is over).
    float framesPerSecond() const { return fps_; }

    /// Reads F3 and counts the frame.
    void FrameStart() override;
    /// Draws the readout while visible; the debug overlay calls it in each drawing pass.
    void OnGui() const;

private:
    World& world_;
    float fps_ = 0;
    float milliseconds_ = 0;
    int frames_ = 0;
    double windowSeconds_ = 0;
};

} // namespace qt
