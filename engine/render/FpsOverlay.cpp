/*
 * Counts frames and unscaled time, and about twice a second turns them into a rate and a mean
 * frame time for the label. Counting goes on while the label is hidden, so showing it gives a
 * current reading.
 */
#include "engine/render/FpsOverlay.h"

#include "engine/gui/DebugOverlay.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qt {

namespace {

bool& Visible() {
    static bool visible = [] {
        const char* env = std::getenv("QUARTERTURN_FPS");
        // Unset, empty and "0" mean hidden; the variable is read once, on first use.
        return env && std::strcmp(env, "0") != 0 && *env;
    }();
    return visible;
}

} // namespace

void FpsOverlay::SetVisible(bool visible) { Visible() = visible; }
bool FpsOverlay::visible() { return Visible(); }

void FpsOverlay::FrameStart() {
    if (world_.input().GetKeyDown(KeyCode::F3)) Visible() = !Visible();
    ++frames_;
    windowSeconds_ += world_.time().unscaledDeltaTime;
    if (windowSeconds_ >= 0.5) {
        // 30 frames in 0.5 seconds give 60 FPS and 16.7 ms.
        fps_ = static_cast<float>(frames_ / windowSeconds_);
        milliseconds_ = static_cast<float>(windowSeconds_ * 1000 / frames_);
        frames_ = 0;
        windowSeconds_ = 0;
    }
}

void FpsOverlay::OnGui() const {
    if (!Visible()) return;
    char text[32];
    std::snprintf(text, sizeof text, "%.0f FPS %.1f MS", fps_, milliseconds_);
    DebugOverlay::Label({10, 10}, text, Color{120 / 255.0f, 1, 140 / 255.0f, 1});
}

} // namespace qt
