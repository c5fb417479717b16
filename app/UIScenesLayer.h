#pragma once
// The look of the UI scenes: one persistent canvas "UIScenes" holding the rating, message, revival
// and video panels, their registry (MyUIManager) and what keeps it current (UIInit).

namespace qt {

struct UIScenesLayer {
    /// Name of the video panel (the other three are named as UIName says).
    static constexpr const char* SeeVideo = "UIScene_SeeVideo";
    /// Above the popups, under the ad windows.
    static constexpr int SortingOrder = 20000;

    /// Makes the layer unless one exists; it survives scene loads.
    static void Ensure();
};

} // namespace qt
