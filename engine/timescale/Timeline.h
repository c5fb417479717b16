#pragma once
// An object's own time: follows a global clock, gives scaled delta time and fixed step, waits in
// its own seconds, and scales its rigid body's velocity.

#include "engine/Behaviour.h"
#include "engine/Coroutine.h"
#include "engine/timescale/RigidbodyTimeline2D.h"

#include <memory>
#include <string>

namespace qt {

class GlobalClock;
class Timekeeper;

class Timeline : public Behaviour {
public:
    /// The global clock this timeline follows (e.g. "Snake", "Monster").
    std::string globalClockKey;

    /// The clock's effective scale (1 when the clock does not exist).
    float timeScale() const;
    /// The frame's delta time times the time scale (the fixed step inside FixedUpdate).
    float deltaTime() const;
    /// The engine's fixed step times the time scale.
    float fixedDeltaTime() const;
    /// Seconds of this timeline since it was enabled.
    double time() const { return time_; }

    /// `co_await timeline->WaitForSeconds(1.5f)` waits 1.5 seconds of this timeline.
    class Wait : public YieldInstruction {
    public:
        Wait(Timeline& timeline, float seconds);
        void Begin() override;
        bool KeepWaiting() override;

    private:
        Ref<Timeline> timeline_;
        float seconds_;
        double until_ = 0;
    };
    Wait WaitForSeconds(float seconds) { return Wait(*this, seconds); }

    /// The wrapper that applies the time scale to this object's Rigidbody2D (nullptr without one).
    RigidbodyTimeline2D* rigidbody2D();

    /// Advances the timeline by one frame; called by the frame loop before the fixed steps.
    void AdvanceFrame();

    void OnEnable() override;
    void OnDisable() override;

private:
    GlobalClock* clock() const;
    double time_ = 0;
    float lastScale_ = 1;
    std::unique_ptr<RigidbodyTimeline2D> body_; // made on first use by rigidbody2D()
    mutable bool warnedMissingClock_ = false;
    // The clock last found, with the keeper and key it was found for: asked several times a frame.
    mutable GlobalClock* clock_ = nullptr;
    mutable Ref<Timekeeper> clockKeeper_;
    mutable std::string clockKey_;
};

} // namespace qt
