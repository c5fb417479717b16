/*
 * Runs the world in an SDL window. Run repeats three steps until a quit: PumpEvents turns SDL
 * events into touches, keys, scrolling and pause changes, NextFrameDelta waits for the frame's
 * turn and measures it, and Present draws. Drawing and input share the reference size, while SDL
 * scales the picture to the real window. The window's place outside full screen is tracked so that
 * it can be restored and saved on exit.
 */
#include "engine/backend/SdlBackend.h"

#include "engine/Application.h"
#include "engine/backend/WindowPlace.h"
#include "engine/Debug.h"
#include "engine/World.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Image.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace qt {

namespace {

KeyCode KeyFor(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_F1: return KeyCode::F1;
    case SDLK_F2: return KeyCode::F2;
    case SDLK_F3: return KeyCode::F3;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    // SDL's letter key codes are the ASCII codes of the lower-case letters, so the range test
    // makes the cast to char lossless.
    default: return key >= SDLK_a && key <= SDLK_z ? LetterKey(static_cast<char>(key)) : KeyCode::None;
    }
}

/// Mesa's software GL (llvmpipe) wakes every rasterizer thread, one per core, for each frame it
/// draws; a frame of a few 2D layers keeps four busy, and each further wake-up is main-thread time.
/// A value the player has set wins.
constexpr const char* kSoftwareGlThreads = "4";
void CapSoftwareGlThreads() { SDL_setenv("LP_NUM_THREADS", kSoftwareGlThreads, 0); }

// The excluded drivers can start without any screen, so a successful video start alone does not
// prove that a player can see a window. A null name, given when no driver is running, also counts
// as not real.
bool IsRealDriver(const char* driver) {
    return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0 &&
           std::strcmp(driver, "evdev") != 0;
}

} // namespace

bool SdlBackend::IsDisplayAvailable() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const bool available = IsRealDriver(SDL_GetCurrentVideoDriver()) && SDL_GetNumVideoDisplays() > 0;
    // SDL counts subsystem starts, so this undoes only the start above and leaves video running
    // for anyone else who started it.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return available;
}

// A failed step logs and returns early instead of throwing, so the object can exist without a
// window or renderer. Run, Present and SaveScreenshot test ok() for that reason.
SdlBackend::SdlBackend(const SdlBackendDef& def) : def_(def) {
    CapSoftwareGlThreads(); // read when the GL driver starts, with the renderer
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogError(std::string("Cannot start SDL video: ") + SDL_GetError());
        return;
    }
    // Fit the portrait screen into 90% of the usable desktop, never larger than the reference.
    SDL_Rect usable{0, 0, def_.width, def_.height};
    SDL_GetDisplayUsableBounds(0, &usable);
    // For a 750 x 1334 reference on a usable area of 1920 x 1040, the width allows 2.30 and the
    // height 0.70, so the scale is 0.70 and the window about 526 x 936. The 1.0 keeps large
    // desktops from enlarging it.
    const float scale = std::min({1.0f, 0.9f * usable.w / def_.width, 0.9f * usable.h / def_.height});
    const int w = std::max(1, static_cast<int>(def_.width * scale)), h = std::max(1, static_cast<int>(def_.height * scale));
    // Where the player left it last time, when that is still on a display.
    std::vector<WindowPlace> displays;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i)
        if (SDL_Rect bounds; SDL_GetDisplayUsableBounds(i, &bounds) == 0) displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
    // With rememberPlace off no stored place is loaded, and w and h carry the size computed above.
    // The smallest size passed is the quarter of the reference that is also set as the window's
    // minimum below.
    const WindowPlace place = WindowPlace::Choose(def_.rememberPlace ? WindowPlace::Load() : std::nullopt, displays, w, h,
                                                  def_.width / 4, def_.height / 4);

    window_ = SDL_CreateWindow(def_.title.c_str(), place.x, place.y, place.width, place.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Debug::LogError(std::string("Cannot open the window: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowMinimumSize(window_, def_.width / 4, def_.height / 4);
    // The vsync flag is only a request; what the renderer really got is read back below.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | (def_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!renderer_) {
        Debug::LogWarning(std::string("No accelerated renderer (") + SDL_GetError() + "): drawing in software");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        Debug::LogError(std::string("Cannot create a renderer: ") + SDL_GetError());
        return;
    }
    SDL_RendererInfo info;
    SDL_DisplayMode mode;
    // Taken from the created renderer, not from def_.vsync, because the driver may refuse it and
    // the software fallback does not ask for it. If this were wrongly true, NextFrameDelta would
    // skip its own wait and frames would run unpaced.
    vsync_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    // SDL reports 0 for an unknown refresh rate, and refreshRate_ keeps that meaning for
    // NextFrameDelta.
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0) refreshRate_ = std::max(0, mode.refresh_rate);
    // Draw at the reference size; SDL scales to the window and letterboxes the rest.
    SDL_RenderSetLogicalSize(renderer_, def_.width, def_.height);
    // Starts the frame clock after the slow setup, so the first delta does not include opening the
    // window.
    lastFrame_ = SDL_GetPerformanceCounter();
}

SdlBackend::~SdlBackend() {
    // Must come before the window is destroyed, since WindowedPlace asks the window for its
    // position and size.
    if (window_ && def_.rememberPlace) WindowPlace::Save(WindowedPlace());
    if (renderer_) {
        // The frame renderer lets go of this renderer while it still exists; the window it draws
        // to is destroyed after it.
        FrameRenderer::ReleaseRenderer(renderer_);
        SDL_DestroyRenderer(renderer_);
    }
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int SdlBackend::Run(World& world) {
    if (!ok()) return 1;
    // A quit requested during Tick still presents that frame, as the request is tested at the top
    // of the next round. A closed window makes PumpEvents return false and ends the loop without
    // another tick. Either way the world is told of the quit once, after the loop.
    while (!Application::IsQuitRequested() && PumpEvents(world)) {
        world.Tick(NextFrameDelta());
        Present(world);
    }
    world.SendApplicationQuit();
    return 0;
}

WindowPlace SdlBackend::WindowedPlace() const {
    // In full screen the window would report the size of the display, so the place noted before
    // the switch is returned instead.
    if (fullScreen_) return windowed_;
    WindowPlace place;
    SDL_GetWindowPosition(window_, &place.x, &place.y);
    SDL_GetWindowSize(window_, &place.width, &place.height);
    return place;
}

void SdlBackend::ToggleFullScreen() {
    // Read before the switch, while the window still has its old place, but stored only once SDL
    // has succeeded. A failed switch therefore leaves both windowed_ and fullScreen_ as they were.
    const WindowPlace before = WindowedPlace();
    if (SDL_SetWindowFullscreen(window_, fullScreen_ ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Debug::LogWarning(std::string("Cannot switch full screen: ") + SDL_GetError());
        return;
    }
    windowed_ = before;
    fullScreen_ = !fullScreen_;
}

// Maps SDL's finger ids to small numbers. 0 belongs to the mouse, so touches start at 1 and take
// the lowest free number: with 1 and 2 down, lifting 1 gives the next finger 1 again. An unknown
// finger gives -1 unless allocate is set, which only a finger press does.
int SdlBackend::FingerFor(std::int64_t sdlFinger, bool allocate) {
    if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; })) ++id;
    fingers_[sdlFinger] = id;
    return id;
}

bool SdlBackend::PumpEvents(World& world) {
    InputState& input = world.input();
    input.SetScreenSize(def_.width, def_.height);
    // Logical pixels (y down) to canvas pixels (origin bottom left).
    auto canvas = [&](float x, float y) { return Vector2{x, def_.height - y}; };
    auto fingerPoint = [&](float nx, float ny) {
        int w = 1, h = 1;
        SDL_GetWindowSize(window_, &w, &h);
        float lx = 0, ly = 0;
        SDL_RenderWindowToLogical(renderer_, static_cast<int>(nx * w), static_cast<int>(ny * h), &lx, &ly);
        return canvas(lx, ly);
    };

    bool keepRunning = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: keepRunning = false; break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also sends mouse events made up from touches. They are skipped here and in the
            // two cases below, as the finger events already report the same touch.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            // With a logical size set on the renderer, SDL delivers mouse positions in logical
            // pixels, so only the y axis is left to turn over.
            input.PressTouch(0, canvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            // Motion counts only while the left button is held, so hovering does not move a touch
            // that was never pressed.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            input.MoveTouch(0, canvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            // A release without a press seen here, such as one begun outside the window, is
            // dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            input.ReleaseTouch(0, canvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEWHEEL: {
            // A flipped wheel reports both axes with the opposite sign; this brings them back to
            // the normal direction.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input.Scroll({flip * static_cast<float>(e.wheel.x), flip * static_cast<float>(e.wheel.y)});
            break;
        }
        case SDL_FINGERDOWN: input.PressTouch(FingerFor(e.tfinger.fingerId, true), fingerPoint(e.tfinger.x, e.tfinger.y)); break;
        case SDL_FINGERMOTION:
            // Motion of a finger whose press was not seen gets -1 and is ignored.
            if (int id = FingerFor(e.tfinger.fingerId, false); id > 0) input.MoveTouch(id, fingerPoint(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (int id = FingerFor(e.tfinger.fingerId, false); id > 0) {
                input.ReleaseTouch(id, fingerPoint(e.tfinger.x, e.tfinger.y));
                // Frees the number for the next finger, and must follow the release that still
                // uses it.
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        case SDL_KEYDOWN:
            // The backend keeps F11 for itself. KeyFor does not know the key, so its release
            // reaches no input either. Repeats are ignored, or holding the key would flip the mode
            // back and forth.
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                ToggleFullScreen();
                break;
            }
            // The system's key repeats are dropped, so a held key is one press until its release.
            if (KeyCode key = KeyFor(e.key.keysym.sym); key != KeyCode::None && !e.key.repeat) input.PressKey(key);
            break;
        case SDL_KEYUP:
            if (KeyCode key = KeyFor(e.key.keysym.sym); key != KeyCode::None) input.ReleaseKey(key);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            // Minimizing a window may also take its focus, so two events can report one change.
            // SetPaused sends only the first on to the world.
            case SDL_WINDOWEVENT_FOCUS_LOST: SetPaused(world, true); break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_FOCUS_GAINED: SetPaused(world, false); break;
            default: break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND: SetPaused(world, true); break;
        case SDL_APP_DIDENTERFOREGROUND: SetPaused(world, false); break;
        default: break;
        }
    }
    return keepRunning;
}

double SdlBackend::NextFrameDelta() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // A rate of 0 or below asks for the display's own (60 when the display does not say).
    const int rate = Application::targetFrameRate > 0 ? Application::targetFrameRate
                                                      : (refreshRate_ > 0 ? refreshRate_ : 60);
    // Sleeping on top of a vsync at the same rate would only make frames miss their refresh.
    const bool vsyncPaces = vsync_ && refreshRate_ > 0 && refreshRate_ <= rate + 1;
    // At 60 Hz with vsync, a rate of 60 or 120 leaves the pacing to the display, as 60 <= rate +
    // 1. A rate of 30 does not, so the loop waits for 1/30 second. The extra 1 lets a rate just
    // below the display's, such as 59 against 60, count as equal.
    if (!vsyncPaces) {
        const double frame = 1.0 / rate;
        // Sleep most of the remaining time, then spin the last millisecond for an even pace.
        for (;;) {
            const double waited = (SDL_GetPerformanceCounter() - lastFrame_) / frequency;
            if (waited >= frame) break;
            // At 60 frames per second with 5 ms gone, 11.67 ms remain and the delay is 11 - 1 = 10
            // ms. The bound of 2 ms also keeps the unsigned subtraction from wrapping round to a
            // huge delay.
            if (frame - waited > 0.002) SDL_Delay(static_cast<Uint32>((frame - waited) * 1000) - 1);
        }
    }
    // Read again after the wait, so the delta spans the whole time since the last call: the game's
    // work, the drawing, the wait and any oversleep.
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double delta = (now - lastFrame_) / frequency;
    lastFrame_ = now;
    return delta;
}

void SdlBackend::Present(World& world) {
    if (!ok()) return;
    // Kept without ownership for SaveScreenshot, so the world must still exist when a screenshot
    // is taken.
    lastWorld_ = &world;
    FrameRenderer::Draw(world, renderer_, def_.width, def_.height);
    SDL_RenderPresent(renderer_);
}

bool SdlBackend::SaveScreenshot(const std::string& path) {
    if (!ok() || !lastWorld_) {
        Debug::LogError("Cannot write screenshot " + path + ": nothing has been drawn");
        return false;
    }
    // Drawn anew because SDL does not keep the back buffer's contents after a present.
    FrameRenderer::Draw(*lastWorld_, renderer_, def_.width, def_.height);
    // SDL reads the letterboxed picture area in window pixels: read into a window-sized image, keep that area.
    int outputW = 0, outputH = 0;
    // The output is measured in real pixels, which can outnumber the window's units on a
    // high-density display.
    SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
    SDL_Rect viewport;
    float sx = 1, sy = 1;
    SDL_RenderGetViewport(renderer_, &viewport);
    SDL_RenderGetScale(renderer_, &sx, &sy);
    Image whole(outputW, outputH);
    // The viewport is in logical units, so the scale turns it into pixels. A 750 x 1334 reference
    // in an output of 1000 x 667 has scale 0.5 and gives a picture of 375 x 667 without the bars.
    // The min keeps it within what was read.
    Image picture(std::min(outputW, static_cast<int>(viewport.w * sx)), std::min(outputH, static_cast<int>(viewport.h * sy)));
    std::string error;
    if (whole.empty() || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, whole.surface()->pixels,
                                              whole.surface()->pitch) != 0) {
        error = SDL_GetError();
    } else {
        picture.Blit(whole, 0, 0);
        // Only a written file returns here; a failed read and a failed save both fall through to
        // the one log line below.
        if (picture.SavePng(path, &error)) return true;
    }
    Debug::LogError("Cannot write screenshot " + path + ": " + error);
    return false;
}

} // namespace qt
