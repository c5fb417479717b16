/*
 * Drives a routine through its coroutine handle, with at most one current wait stored in the
 * promise. Begin runs the body to its first co_await; each Step then checks the wait's phase and
 * condition, and resumes the body once it is over. A nested routine is wrapped as a wait itself,
 * so stepping the outermost routine steps the whole chain.
 */
#include "engine/Coroutine.h"

#include "engine/Debug.h"
#include "engine/Time.h"

#include <exception>

namespace qt {

namespace {
/// Waits for a nested routine, in whichever phase its own current wait belongs to.
class WaitForCoroutine : public YieldInstruction {
public:
    explicit WaitForCoroutine(Coroutine child) : child_(std::move(child)) {}
    // The outer Step has already matched the phase, so the child is stepped in its own. When the
    // child ends, the parent resumes within the same Step.
    bool KeepWaiting() override { return child_.Step(child_.phase()); }
    WaitPhase phase() const override { return child_.phase(); }

private:
    Coroutine child_;
};
} // namespace

// The exception ends here: the routine counts as done, and a parent waiting on it carries on.
void Coroutine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        Debug::LogError("Routine stopped by an unknown exception");
    }
}

Coroutine::promise_type::ChildAwaiter Coroutine::promise_type::await_transform(Coroutine child) {
    child.Begin();
    // A child that finished without waiting lets the parent continue without suspending.
    if (child.done()) return {true};
    wait = std::make_unique<WaitForCoroutine>(std::move(child));
    return {false};
}

void Coroutine::Begin() {
    if (handle_ && !handle_.done()) handle_.resume();
}

bool Coroutine::Step(WaitPhase phase) {
    if (done()) return false;
    auto& wait = handle_.promise().wait;
    if (wait) {
        if (wait->phase() != phase || wait->KeepWaiting()) return true;
        wait.reset();
    }
    handle_.resume();
    return !handle_.done();
}

WaitPhase Coroutine::phase() const {
    if (done()) return WaitPhase::Update;
    const auto& wait = handle_.promise().wait;
    return wait ? wait->phase() : WaitPhase::Update;
}

void WaitForSeconds::Begin() { until_ = Time::timeAsDouble() + seconds_; }
// The small tolerance lets summed frame times that land a hair short of the target count as
// reached.
bool WaitForSeconds::KeepWaiting() { return Time::timeAsDouble() < until_ - 1e-9; }

void WaitForSecondsRealtime::Begin() { until_ = Time::realtimeSinceStartupAsDouble() + seconds_; }
bool WaitForSecondsRealtime::KeepWaiting() { return Time::realtimeSinceStartupAsDouble() < until_ - 1e-9; }

// Begun in frame 10 with 1 frame, it waits while the count is below 11.
void WaitForFrames::Begin() { until_ = Time::frameCount() + frames_; }
bool WaitForFrames::KeepWaiting() { return Time::frameCount() < until_; }

void WaitForFixedUpdate::Begin() { step_ = Time::fixedStepCount(); }
bool WaitForFixedUpdate::KeepWaiting() { return Time::fixedStepCount() <= step_; }

} // namespace qt
