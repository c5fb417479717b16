#include "engine/backend/HeadlessBackend.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/World.h"
#include "engine/audio/AudioDevice.h"
#include "engine/render/FrameRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <map>
#include <sstream>

namespace qt {

KeyCode KeyFromName(const std::string& name) {
    static const std::map<std::string, KeyCode> keys = {
        {"Escape", KeyCode::Escape}, {"Back", KeyCode::Escape},   {"Space", KeyCode::Space},
        {"Return", KeyCode::Return}, {"Backspace", KeyCode::Backspace}, {"F1", KeyCode::F1},
        {"F2", KeyCode::F2},         {"F3", KeyCode::F3},         {"LeftShift", KeyCode::LeftShift}};
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return LetterKey(name[0]);
    auto it = keys.find(name);
    return it == keys.end() ? KeyCode::None : it->second;
}

std::optional<std::vector<ScriptedInput>> ParseTapScript(const std::string& text, std::string& error) {
    static const std::map<std::string, ScriptedInput::Kind> kinds = {
        {"tap", ScriptedInput::Kind::Tap},   {"down", ScriptedInput::Kind::Down},
        {"move", ScriptedInput::Kind::Move}, {"up", ScriptedInput::Kind::Up},
        {"wheel", ScriptedInput::Kind::Wheel},
        {"key", ScriptedInput::Kind::Key},   {"keydown", ScriptedInput::Kind::KeyDown},
        {"keyup", ScriptedInput::Kind::KeyUp}, {"pause", ScriptedInput::Kind::Pause},
        {"resume", ScriptedInput::Kind::Resume}, {"quit", ScriptedInput::Kind::Quit}};
    std::vector<ScriptedInput> events;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(number) + ": " + why + " in '" + line + "'";
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        ++number;
        std::string content = line.substr(0, line.find('#'));
        std::istringstream words(content);
        ScriptedInput event;
        if (!(words >> event.time)) {
            if (content.find_first_not_of(" \t\r") == std::string::npos) continue;
            return fail("expected a time in seconds");
        }
        if (event.time < 0) return fail("negative time");
        std::string action = "tap";
        words >> action;
        auto kind = kinds.find(action);
        if (kind == kinds.end()) return fail("unknown action '" + action + "'");
        event.kind = kind->second;
        using Kind = ScriptedInput::Kind;
        const bool keyEvent = event.kind == Kind::Key || event.kind == Kind::KeyDown || event.kind == Kind::KeyUp;
        const bool applicationEvent = event.kind == Kind::Pause || event.kind == Kind::Resume || event.kind == Kind::Quit;
        if (keyEvent) {
            std::string keyName;
            if (!(words >> keyName)) return fail("missing key name");
            event.key = KeyFromName(keyName);
            if (event.key == KeyCode::None) return fail("unknown key '" + keyName + "'");
        } else if (event.kind == Kind::Wheel) {
            if (!(words >> event.position.y)) return fail("missing wheel notches");
        } else if (!applicationEvent) {
            event.position = {375, 667}; // a tap without coordinates lands mid-screen
            if (words >> event.position.x) {
                if (!(words >> event.position.y)) return fail("x without y");
                words >> event.fingerId;
            }
        }
        std::string extra;
        if (words.clear(), words >> extra) return fail("unexpected '" + extra + "'");
        events.push_back(event);
    }
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return events;
}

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
    if (surface_) SDL_FreeSurface(surface_);
}

void HeadlessBackend::SetScript(std::vector<ScriptedInput> script) {
    script_ = std::move(script);
    nextEvent_ = 0;
}

bool HeadlessBackend::PumpEvents(World& world) {
    // Feed what is due by the end of the coming frame.
    virtualTime_ += frameTime_;
    InputState& input = world.input();
    input.SetScreenSize(width_, height_);
    while (nextEvent_ < script_.size() && script_[nextEvent_].time <= virtualTime_ + 1e-9) {
        const ScriptedInput& e = script_[nextEvent_++];
        switch (e.kind) {
        case ScriptedInput::Kind::Tap:
            input.PressTouch(e.fingerId, e.position);
            input.ReleaseTouch(e.fingerId, e.position);
            break;
        case ScriptedInput::Kind::Down: input.PressTouch(e.fingerId, e.position); break;
        case ScriptedInput::Kind::Move: input.MoveTouch(e.fingerId, e.position); break;
        case ScriptedInput::Kind::Up: input.ReleaseTouch(e.fingerId, e.position); break;
        case ScriptedInput::Kind::Wheel: input.Scroll(e.position); break;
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

bool HeadlessBackend::SaveScreenshot(const std::string& path) {
    if (!surface_ || IMG_SavePNG(surface_, path.c_str()) != 0) {
        Debug::LogError("Cannot write screenshot " + path + ": " + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace qt
