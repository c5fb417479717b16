#pragma once
// Deterministic runs: a virtual clock with a fixed frame time, scripted input, and an off-screen
// software target the size of the reference screen.

#include "engine/Math.h"
#include "engine/backend/Backend.h"
#include "engine/Input.h"
#include "engine/backend/ScriptedInput.h"

#include <optional>
#include <string>
#include <vector>

struct SDL_Surface;
struct SDL_Renderer;

namespace qt {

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
