#pragma once
// The desktop backend: a resizable portrait window showing the 750 x 1334 reference screen,
// scaled to fit and letterboxed; the mouse as touch 0, SDL touches as further fingers, Escape
// (or the Android back key) as the back key; closing the window quits, minimising or losing
// focus pauses. F11 toggles full screen; the window's size and place are kept between runs.
//
//   if (SdlBackend::IsDisplayAvailable()) {
//       SdlBackend window;
//       if (window.ok()) return window.Run(world);
//   }

#include "engine/backend/Backend.h"
#include "engine/backend/WindowPlace.h"

#include <cstdint>
#include <map>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace qt {

/// Settings for the desktop window.
struct SdlBackendDef {
    /// The window title.
    std::string title = "Quarterturn";
    /// The reference (logical) screen every frame is drawn at.
    int width = 750;
    int height = 1334;
    /// Wait for the display's refresh; frames are paced to Application::targetFrameRate as well.
    bool vsync = true;
    /// Open where the last window was left (the preference store) and store the place on close.
    bool rememberPlace = true;
};

/// A real window on the desktop, drawn with an accelerated SDL renderer (software as fallback).
class SdlBackend final : public Backend {
public:
    /// True when a video display can be opened (SDL video starts with a real driver).
    static bool IsDisplayAvailable();

    /// Opens the window; check ok() afterwards. Mesa's software GL gets four rasterizer threads
    /// unless LP_NUM_THREADS says otherwise.
    explicit SdlBackend(const SdlBackendDef& def = {});
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    /// False when the window or its renderer could not be made (logged).
    bool ok() const { return renderer_ != nullptr; }

    /// Runs frames until the window closes or Application::Quit; then sends OnApplicationQuit.
    /// Returns the process exit status.
    int Run(World& world);

    /// Feeds mouse, touches and keys into the world's input; pauses and resumes it; false once
    /// the window is closed.
    bool PumpEvents(World& world) override;
    /// Real seconds since the previous frame, after sleeping to keep to the target frame rate (at
    /// 0 or below, to the display's refresh when vsync does not already hold frames to it).
    double NextFrameDelta() override;
    /// Draws the frame and shows it.
    void Present(World& world) override;
    /// Draws the last presented world again and writes it at window resolution.
    bool SaveScreenshot(const std::string& path) override;

    /// True while the window fills its display (F11).
    bool fullScreen() const { return fullScreen_; }
    /// The window's place on the desktop when not full screen.
    WindowPlace WindowedPlace() const;

private:
    void ToggleFullScreen();
    /// A finger number for an SDL touch: 1, 2 … (0 is the mouse).
    int FingerFor(std::int64_t sdlFinger, bool allocate);

    SdlBackendDef def_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    World* lastWorld_ = nullptr;
    bool mouseDown_ = false;
    std::map<std::int64_t, int> fingers_;
    std::uint64_t lastFrame_ = 0;
    /// The renderer waits for the display's refresh, of refreshRate_ per second (0: unknown).
    bool vsync_ = false;
    int refreshRate_ = 0;
    bool fullScreen_ = false;
    /// The place before full screen, to keep while full screen.
    WindowPlace windowed_;
};

} // namespace qt
