/*
 * Runs the life of a tween: options, delay, loops, callbacks and its end. Update spends the delay
 * and passes the remaining time to Goto, the one place where the tween moves; Complete and Restart
 * go through it too. Goto records the new state, lets the subclass show it through ApplyAt, then
 * fires the callbacks in a fixed order. Each Goto takes a new serial_, and after every callback it
 * checks that number, so a callback that kills or moves the tween ends the older move.
 */
#include "engine/tween/Tween.h"

#include "engine/Debug.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace qt {

namespace {
/// How close to its end a tween counts as there: float durations meet sums of float frame times.
constexpr double kEndTolerance = 1e-5;
} // namespace

Tween::Tween(double duration, Ease ease) : duration_(duration), ease_(ease) {}

double Tween::ValidSeconds(const char* what, float seconds) {
    // The comparison is false for NaN, so NaN, negative and infinite values all end up as 0.
    if (seconds >= 0 && std::isfinite(seconds)) return seconds;
    Debug::LogWarning(std::string("Tween: ") + what + " of " + std::to_string(seconds) +
                      " seconds is not a finite number >= 0; using 0");
    return 0;
}

// --- options ----------------------------------------------------------------------------------

TweenPtr Tween::SetEase(Ease ease) {
    ease_ = ease;
    return shared_from_this();
}

TweenPtr Tween::SetDelay(float seconds) {
    if (nested_ || started_)
        Debug::LogWarning("Tween: SetDelay after the tween started or joined a sequence is ignored");
    else
        delay_ = ValidSeconds("delay", seconds);
    return shared_from_this();
}

TweenPtr Tween::SetLoops(int loops, LoopType type) {
    if (nested_) {
        Debug::LogWarning("Tween: SetLoops on a tween in a sequence is ignored");
    } else {
        // Any negative count becomes -1 and 0 becomes 1, so loops_ is either -1 or at least 1.
        loops_ = loops < 0 ? -1 : std::max(loops, 1);
        loopType_ = type;
    }
    return shared_from_this();
}

TweenPtr Tween::SetId(TweenId id) {
    hooks().id = std::move(id);
    return shared_from_this();
}

TweenPtr Tween::SetTarget(Object* target) {
    target_ = target ? target->lifeToken() : nullptr;
    // The target is alive now, so its token need not be read until the expiry count changes.
    targetSeenAt_ = Object::expiries();
    return shared_from_this();
}

TweenPtr Tween::SetUpdate(bool unscaled) {
    unscaled_ = unscaled;
    return shared_from_this();
}

TweenPtr Tween::SetRelative(bool relative) {
    relative_ = relative;
    return shared_from_this();
}

TweenPtr Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return shared_from_this();
}

TweenPtr Tween::OnStart(TweenCallback callback) { return SetCallback(Event::Start, std::move(callback)); }

TweenPtr Tween::OnUpdate(TweenCallback callback) { return SetCallback(Event::Update, std::move(callback)); }

TweenPtr Tween::OnStepComplete(TweenCallback callback) {
    return SetCallback(Event::StepComplete, std::move(callback));
}

TweenPtr Tween::OnComplete(TweenCallback callback) { return SetCallback(Event::Complete, std::move(callback)); }

TweenPtr Tween::OnKill(TweenCallback callback) { return SetCallback(Event::Kill, std::move(callback)); }

Tween::Hooks& Tween::hooks() {
    if (!hooks_) hooks_ = std::make_unique<Hooks>();
    return *hooks_;
}

TweenPtr Tween::SetCallback(Event event, TweenCallback callback) {
    if (callback) {
        hooks().callbacks[static_cast<int>(event)] = std::move(callback);
        hooked_ |= Bit(event);
    } else if (hooks_) {
        hooks_->callbacks[static_cast<int>(event)] = nullptr;
        hooked_ &= ~Bit(event);
    }
    return shared_from_this();
}

// --- control ----------------------------------------------------------------------------------

void Tween::Kill(bool complete) {
    if (!active_ || DropIfOrphaned()) return;
    if (complete) {
        Complete();
        // Called from a callback of the completing move itself: OnComplete is still due.
        if (completePending_) {
            completePending_ = false;
            Fire(Event::Complete, serial_);
        }
        if (!active_) return;
    }
    // The tween can still be active here after completing, for example with auto-kill off, or when
    // it loops forever and has no end to jump to.
    Despawn(true);
}

void Tween::Despawn(bool callbacks) {
    if (!active_) return;
    // Cleared before OnKill runs, so a Kill from inside that callback returns at once instead of
    // firing it again.
    active_ = false;
    playing_ = false;
    if (callbacks && (hooked_ & Bit(Event::Kill))) {
        TweenCallback call = hooks_->callbacks[static_cast<int>(Event::Kill)]; // the callback may replace itself
        call();
    }
    // Dropping the callbacks breaks cycles through handles they captured.
    if (hooks_)
        for (TweenCallback& callback : hooks_->callbacks) callback = nullptr;
    hooked_ = 0;
}

void Tween::Complete(bool withCallbacks) {
    if (!active_ || DropIfOrphaned() || complete_ || loops_ < 0) return;
    if (nested_) {
        Debug::LogWarning("Tween: a tween in a sequence is completed by its sequence");
        return;
    }
    // Goto does not look at the delay or the pause, so a waiting or paused tween jumps to its end
    // as well.
    Goto(FullDuration(), withCallbacks ? Step::JumpWithCallbacks : Step::Jump);
}

void Tween::Pause() { playing_ = false; }

void Tween::Play() {
    // A completed tween cannot be resumed this way; Restart clears complete_ first.
    if (active_ && !complete_) playing_ = true;
}

void Tween::Restart() {
    if (!active_) return;
    if (nested_) {
        Debug::LogWarning("Tween: a tween in a sequence is restarted by its sequence");
        return;
    }
    // The rewind shows the start values while the old state is still in place. It also takes a new
    // serial_, which stops a Goto whose callback called Restart.
    if (started_) Goto(0, Step::Rewind);
    elapsedDelay_ = 0;
    elapsed_ = position_ = 0;
    completedLoops_ = 0;
    complete_ = false;
    playing_ = true;
}

// --- state ------------------------------------------------------------------------------------

const TweenId& Tween::id() const {
    static const TweenId none;
    return hooks_ ? hooks_->id : none;
}

float Tween::Elapsed(bool includeLoops) const { return static_cast<float>(includeLoops ? elapsed_ : position_); }

float Tween::Duration(bool includeLoops) const {
    return static_cast<float>(includeLoops ? FullDuration() : duration_);
}

double Tween::FullDuration() const {
    // Length is tested before loops, so a tween without length counts as 0 seconds even when set
    // to loop forever.
    if (duration_ <= 0) return 0;
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    return duration_ * loops_;
}

// --- time -------------------------------------------------------------------------------------

void Tween::Update(float seconds) {
    if (!active_ || DropIfOrphaned() || !playing_) return;
    double advance = seconds;
    if (elapsedDelay_ < delay_) {
        elapsedDelay_ += seconds;
        if (elapsedDelay_ < delay_ - kEndTolerance) return;
        // Time beyond the delay is not lost: with delay 0.5, 0.49 already waited and a frame of
        // 0.02, the tween advances by 0.01.
        advance = std::max(0.0, elapsedDelay_ - delay_);
        elapsedDelay_ = delay_;
    }
    Goto(elapsed_ + advance, Step::Update);
}

void Tween::Goto(double elapsed, Step step) {
    const int serial = ++serial_;
    if (!started_) {
        started_ = true;
        Startup();
        if (Interrupted(serial)) return;
    }
    // Only a frame's update counts as the first play, so a tween completed by a jump before it
    // ever ran does not fire OnStart.
    if (step == Step::Update && !playedOnce_) {
        playedOnce_ = true;
        if (Fire(Event::Start, serial)) return;
    }

    const double full = FullDuration();
    // With one loop of 1 second, 0.999995 already counts as the end and is snapped to 1. A tween
    // without length is complete on its first move, so the division below does not meet a zero
    // duration.
    const bool complete = elapsed >= full - kEndTolerance;
    int loop;
    if (complete) {
        elapsed = full;
        // The end is the last loop at its full length, not the start of a further one. A Yoyo of
        // two loops therefore finishes back at its start value.
        loop = LoopCount() - 1;
        position_ = std::max(duration_, 0.0);
    } else {
        elapsed = std::max(elapsed, 0.0);
        // With loops of 2 seconds, 5 seconds elapsed is loop 2 at position 1.
        loop = static_cast<int>(elapsed / duration_); // not negative: truncating is the floor
        position_ = std::clamp(elapsed - loop * duration_, 0.0, duration_);
    }
    const int previousLoops = completedLoops_;
    completedLoops_ = complete ? LoopCount() : loop;
    elapsed_ = elapsed;
    // Set before ApplyAt, because callbacks fired inside it may call Kill(true), which relies on
    // this flag. A tween that was already complete does not become pending again.
    completePending_ = complete && !complete_ && step != Step::Rewind;
    complete_ = complete;

    ApplyAt(loop, position_, step);
    if (Interrupted(serial) || step == Step::Rewind) return;
    // Fires once per move, even when a long frame passes several loops.
    if (completedLoops_ > previousLoops && Fire(Event::StepComplete, serial)) return;
    if (Fire(Event::Update, serial)) return;
    if (completePending_) {
        completePending_ = false;
        // Stopped before OnComplete fires, so that a Restart in the callback can set it playing
        // again.
        playing_ = false;
        if (Fire(Event::Complete, serial)) return;
        // A nested tween stays alive after completing, because its sequence may rewind and replay
        // it.
        if (autoKill_ && !nested_) Despawn(true);
    }
}

bool Tween::Call(const TweenCallback& callback, int serial) {
    TweenCallback call = callback; // the callback may replace itself
    call();
    return Interrupted(serial);
}

} // namespace qt
