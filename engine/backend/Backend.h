#pragma once
// What a platform provides to the frame loop: events in, time, and a place to draw.

#include <string>

namespace qt {

class World;

/// A platform backend: the SDL2 window, or the headless off-screen target.
class Backend {
public:
    virtual ~Backend() = default;
    /// Feeds the platform's events into the world's input; false when the application must quit.
    virtual bool PumpEvents(World& world) = 0;
    /// Real seconds the next frame lasts (fixed on the headless backend).
    virtual double NextFrameDelta() = 0;
    /// Draws the world's current frame.
    virtual void Present(World& world) = 0;
    /// Writes the last presented frame as PNG; false (with a log line) on failure.
    virtual bool SaveScreenshot(const std::string& path) = 0;

protected:
    /// Sends OnApplicationPause when the paused state changes, once per change.
    void SetPaused(World& world, bool paused);

private:
    bool paused_ = false;
};

} // namespace qt
