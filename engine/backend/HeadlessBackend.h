#pragma once
// Deterministic runs: a virtual clock with a fixed frame time, scripted input, and an off-screen
// software target the size of the reference screen.

#include "engine/Math.h"
#include "engine/backend/Backend.h"
#include "engine/Input.h"

#include <optional>
#include <string>
#include <vector>

struct SDL_Surface;
struct SDL_Renderer;

namespace qt {

/// One scripted input or application event at a point of virtual time.
struct ScriptedInput {
    /// Pause and Resume send OnApplicationPause(true / false), as the platform does when the game
    /// goes to the background and back; Quit asks the application to quit after that frame.
    enum class Kind { Tap, Down, Move, Up, Wheel, Key, KeyDown, KeyUp, Pause, Resume, Quit };
    double time = 0;
    Kind kind = Kind::Tap;
    /// Where a touch happens, or the notches a Wheel turns (y positive: scrolling up).
    Vector2 position;
    int fingerId = 0;
    KeyCode key = KeyCode::None;
};

/// Limits of a tap script: a day of virtual time, positions a few screens around the canvas, a
/// finger number as SDL gives them, and a bound on events so a runaway file fails quickly.
constexpr double MaxScriptSeconds = 86400;
constexpr double MaxScriptPixels = 10000;
constexpr double MaxScriptFinger = 255;
constexpr std::size_t MaxScriptEvents = 200000;
constexpr std::size_t MaxScriptBytes = 8 << 20;

/// Parses a tap script (see the README); on error returns nullopt and sets `error`.
std::optional<std::vector<ScriptedInput>> ParseTapScript(const std::string& text, std::string& error);
/// The key named in a script ("Escape", "Space" …), or KeyCode::None.
KeyCode KeyFromName(const std::string& name);

class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(int framesPerSecond = 60, int width = 750, int height = 1334);
    ~HeadlessBackend() override;

    /// Events are fed when the virtual clock reaches their time.
    void SetScript(std::vector<ScriptedInput> script);
    /// Draw every frame (costly); otherwise only the frame before a screenshot is drawn.
    void SetDrawEveryFrame(bool draw) { drawEveryFrame_ = draw; }

    bool PumpEvents(World& world) override;
    double NextFrameDelta() override { return frameTime_; }
    void Present(World& world) override;
    bool SaveScreenshot(const std::string& path) override;
    /// Draws the world now (used before a screenshot when frames are not drawn).
    void Draw(World& world);

    double virtualTime() const { return virtualTime_; }

private:
    double frameTime_;
    double virtualTime_ = 0;
    int width_, height_;
    bool drawEveryFrame_ = false;
    std::vector<ScriptedInput> script_;
    std::size_t nextEvent_ = 0;
    std::vector<std::pair<double, ScriptedInput>> pendingReleases_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

} // namespace qt
