/*
 * Runs the world without a window: each PumpEvents moves a virtual clock on by one fixed frame and
 * feeds the scripted events that have come due. Drawing goes through a software renderer into
 * surface_, which SaveScreenshot writes out. Present draws only when drawing every frame is
 * switched on.
 */
#include "engine/backend/HeadlessBackend.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/World.h"
#include "engine/audio/AudioDevice.h"
#include "engine/render/FrameRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace qt {

// A rate of 0 or below counts as 1, which gives one-second frames instead of a division by zero.
HeadlessBackend::HeadlessBackend(int framesPerSecond, int width, int height)
    : frameTime_(1.0 / std::max(1, framesPerSecond)), width_(width), height_(height) {
    AudioDevice::SetSilent(true); // headless runs never make a sound
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) Debug::LogError(std::string("Headless target unavailable: ") + SDL_GetError());
}

HeadlessBackend::~HeadlessBackend() {
    if (renderer_) {
        FrameRenderer::ReleaseRenderer(renderer_);
        SDL_DestroyRenderer(renderer_);
    }
    // The renderer draws into this surface, so the surface goes last.
    if (surface_) SDL_FreeSurface(surface_);
}

void HeadlessBackend::SetScript(std::vector<ScriptedInput> script) {
    script_ = std::move(script);
    // The virtual clock is not reset, so events timed before the current virtual time are all fed
    // at the next pump.
    nextEvent_ = 0;
}

bool HeadlessBackend::PumpEvents(World& world) {
    // Feed what is due by the end of the coming frame.
    virtualTime_ += frameTime_;
    InputState& input = world.input();
    input.SetScreenSize(width_, height_);
    // Stops at the first event not yet due, so the script must be sorted by time, as
    // ParseTapScript returns it. The tolerance absorbs rounding from adding frame times: at 60
    // frames per second, an event at 1.0 still belongs to the 60th frame if the sum falls a hair
    // short.
    while (nextEvent_ < script_.size() && script_[nextEvent_].time <= virtualTime_ + 1e-9) {
        const ScriptedInput& e = script_[nextEvent_++];
        switch (e.kind) {
        case ScriptedInput::Kind::Tap:
            // Press and release reach the input in the same pump, before the frame runs.
            input.PressTouch(e.fingerId, e.position);
            input.ReleaseTouch(e.fingerId, e.position);
            break;
        case ScriptedInput::Kind::Down: input.PressTouch(e.fingerId, e.position); break;
        case ScriptedInput::Kind::Move: input.MoveTouch(e.fingerId, e.position); break;
        case ScriptedInput::Kind::Up: input.ReleaseTouch(e.fingerId, e.position); break;
        case ScriptedInput::Kind::Key:
            input.PressKey(e.key);
            input.ReleaseKey(e.key);
            break;
        case ScriptedInput::Kind::KeyDown: input.PressKey(e.key); break;
        case ScriptedInput::Kind::KeyUp: input.ReleaseKey(e.key); break;
        case ScriptedInput::Kind::Pause: SetPaused(world, true); break;
        case ScriptedInput::Kind::Resume: SetPaused(world, false); break;
        case ScriptedInput::Kind::Quit: Application::Quit(); break;
        }
    }
    return true;
}

void HeadlessBackend::Present(World& world) {
    if (drawEveryFrame_) Draw(world);
}

void HeadlessBackend::Draw(World& world) {
    if (!renderer_) return;
    FrameRenderer::Draw(world, renderer_, width_, height_);
    SDL_RenderPresent(renderer_);
}

// Writes the surface as it stands and does not draw. With per-frame drawing off, Draw must be
// called first.
bool HeadlessBackend::SaveScreenshot(const std::string& path) {
    if (!surface_ || IMG_SavePNG(surface_, path.c_str()) != 0) {
        Debug::LogError("Cannot write screenshot " + path + ": " + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace qt
