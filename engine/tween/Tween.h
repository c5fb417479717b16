#pragma once
// A tween animates something over time, with DOTween's semantics: it is created playing, waits out
// its delay, takes its start value at its first update after that (the frame after it was created
// at the earliest), runs its loops and completes exactly on its end value, firing OnComplete once.
// The TweenSystem updates it after Update and the routines of each frame; Tweens and TweenExt make
// them. A tween whose target (its owner) is destroyed is killed without callbacks, which would reach a
// dead object; from that moment it is no longer active, so finding it by id or target misses it.
//
// Callbacks may kill, complete or restart any tween (their own included) and create new ones.

#include "engine/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace qt {

class Tween;
/// The handle to a tween. The system (or the sequence it is in) keeps it alive while it runs.
using TweenPtr = std::shared_ptr<Tween>;
/// A tween event handler.
using TweenCallback = std::function<void()>;

/// What a looping tween does at the end of each loop.
enum class LoopType : std::uint8_t {
    Restart,     ///< jumps back to the start value
    Yoyo,        ///< plays backwards, then forwards again
    Incremental, ///< carries on from the end value by the same change
};

/// Base of tweeners (value animations) and sequences. Options return the tween for chaining;
/// those that shape the timeline (delay, loops) are ignored once the tween is in a sequence.
class alignas(64) Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    /// Tweens are shared handles, never copied.
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // --- options ------------------------------------------------------------------------
    /// The curve of each loop (a tweener's default is OutQuad, a sequence's Linear).
    TweenPtr SetEase(Ease ease);
    /// Seconds before the tween starts; only before it started.
    TweenPtr SetDelay(float seconds);
    /// Plays `loops` times (-1: forever; 0 counts as 1).
    TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);
    /// The id Tweens::Kill, Complete and IsTweening find it by.
    TweenPtr SetId(TweenId id);
    /// The object the tween animates or belongs to (the owner named when it was made): it is killed
    /// when that object is destroyed, and found by Tweens::Kill(target).
    TweenPtr SetTarget(Object* target);
    /// True: advances by unscaled (real) time, so it runs at Time.timeScale 0.
    TweenPtr SetUpdate(bool unscaled);
    /// Tweeners only: the end value is an offset from the start value, read when the tween starts.
    TweenPtr SetRelative(bool relative = true);
    /// False: a completed tween stays alive (paused at its end) until killed, so it can be restarted.
    TweenPtr SetAutoKill(bool autoKill);

    // --- callbacks ----------------------------------------------------------------------
    /// Once, at the first update after the delay.
    TweenPtr OnStart(TweenCallback callback);
    /// After every update that moved the tween.
    TweenPtr OnUpdate(TweenCallback callback);
    /// At the end of every loop.
    TweenPtr OnStepComplete(TweenCallback callback);
    /// Once the last loop ends (or Complete jumps there).
    TweenPtr OnComplete(TweenCallback callback);
    /// When the tween is killed (by Kill, or after completing with auto-kill).
    TweenPtr OnKill(TweenCallback callback);

    // --- control ------------------------------------------------------------------------
    /// Stops the tween for good; with `complete` it first jumps to its end.
    void Kill(bool complete = false);
    /// Jumps to the end (starting the tween first if needed) and fires OnComplete. Does nothing to
    /// an infinitely looping tween. Sequence callbacks on the way fire only `withCallbacks`.
    void Complete(bool withCallbacks = false);
    void Pause();
    void Play();
    /// Back to the start values and the start of the delay, playing.
    void Restart();

    // --- state --------------------------------------------------------------------------
    /// Not killed, and its target (if it has one) not destroyed.
    bool IsActive() const { return active_ && TargetAlive(); }
    /// Live, not paused and not yet complete.
    bool IsPlaying() const { return active_ && playing_; }
    /// At its end (a tween without auto-kill stays there until killed or restarted).
    bool IsComplete() const { return complete_; }
    /// Seconds played, without the delay; within the current loop unless includeLoops.
    float Elapsed(bool includeLoops = true) const;
    /// Seconds of one loop, or of all loops (infinity when looping forever).
    float Duration(bool includeLoops = true) const;
    /// Loops played to their end so far.
    int CompletedLoops() const { return completedLoops_; }
    /// The id given by SetId, or the empty id.
    const TweenId& id() const;
    /// The target, or null (never set, or destroyed).
    Object* target() const { return target_ && TargetAlive() ? target_->object : nullptr; }
    /// True when it runs on unscaled time (SetUpdate(true)).
    bool isIndependentUpdate() const { return unscaled_; }

protected:
    /// How a move in time is carried out: which callbacks fire on the way.
    enum class Step {
        Update,            ///< a frame's advance: every callback
        Jump,              ///< Complete: the tween's own callbacks, not OnStart nor sequence callbacks
        JumpWithCallbacks, ///< Complete(true): also sequence callbacks
        Rewind,            ///< back to the start: no callbacks
    };

    /// A tween of one loop of `duration` seconds (already validated) with the given default ease.
    Tween(double duration, Ease ease);

    /// Seconds given by a caller: NaN and negative values log a warning and count as 0.
    static double ValidSeconds(const char* what, float seconds);
    /// Called once, before the first move: read the start values.
    virtual void Startup() = 0;
    /// Shows the tween at `position` seconds into loop number `loop` (position is duration at the end).
    virtual void ApplyAt(int loop, double position, Step step) = 0;
    /// Ends the tween; callbacks fire only when asked.
    virtual void Despawn(bool callbacks);

    /// Moves to `elapsed` seconds over all loops and fires the callbacks of the move.
    void Goto(double elapsed, Step step);
    /// True when a callback fired since the Goto numbered `serial` killed or moved this tween.
    bool Interrupted(int serial) const { return !active_ || serial_ != serial; }
    // Inline: the tweeners ask these on every move.
    /// The position within a loop as played: a Yoyo's odd loops run backwards.
    double LoopPosition(int loop, double position) const {
        return loopType_ == LoopType::Yoyo && loop % 2 == 1 ? duration_ - position : position;
    }
    /// The eased share of a loop at a played position, exactly 0 and 1 at the ends.
    float EasedFraction(double position) const {
        return duration_ > 0 ? EaseValue(ease_, static_cast<float>(position / duration_)) : 1.0f;
    }
    /// False once a set target has been destroyed: do not touch the animated value then. Its token
    /// is read only after some object died since the target was last seen alive.
    bool TargetAlive() const {
        if (!target_ || targetSeenAt_ == Object::expiries()) return true;
        if (!target_->object) return false;
        targetSeenAt_ = Object::expiries();
        return true;
    }
    /// Seconds of all loops: 0 without length, infinity when looping forever.
    double FullDuration() const;

    // The fields a frame's move reads come first, and with a tweener's own they fit the three
    // cache lines from the start of the (line-aligned) object: a tween's pass pays for each line
    // in a window. What a frame seldom reads (callbacks, id) lives out of line in Hooks.
    double duration_; ///< seconds of one loop
    int loops_ = 1;   ///< -1: forever
    int serial_ = 0;  ///< counts the moves, to tell when a callback started another one
    Ease ease_;
    LoopType loopType_ = LoopType::Restart;
    bool relative_ = false;
    bool started_ = false; ///< Startup has run

private:
    friend class Sequence;
    friend class TweenSystem;

    /// One frame of `seconds` for a tween updated by the system.
    void Update(float seconds);
    // Inline: every tween asks these each frame, and the answer is nearly always no.
    /// Kills the tween without callbacks once its target is destroyed; true when it did.
    bool DropIfOrphaned() {
        if (TargetAlive()) return false;
        Despawn(false);
        return true;
    }
    /// The events a tween calls back on.
    enum class Event : std::uint8_t { Start, Update, StepComplete, Complete, Kill, Count };
    /// The callbacks and the id, made when the first is set.
    struct Hooks {
        TweenCallback callbacks[static_cast<int>(Event::Count)];
        TweenId id;
    };
    static constexpr std::uint8_t Bit(Event event) { return static_cast<std::uint8_t>(1u << static_cast<int>(event)); }
    Hooks& hooks();
    /// Sets or (with an empty callback) clears the callback of an event.
    TweenPtr SetCallback(Event event, TweenCallback callback);
    /// Fires the event's callback if there is one; true when it interrupted the Goto numbered
    /// `serial`. The bit test spares the hooks' cache line when there is none.
    bool Fire(Event event, int serial) {
        return (hooked_ & Bit(event)) && Call(hooks_->callbacks[static_cast<int>(event)], serial);
    }
    /// Fires a callback that is set.
    bool Call(const TweenCallback& callback, int serial);
    /// Loops to play; a tween without length plays once.
    int LoopCount() const { return duration_ > 0 ? loops_ : 1; }

    int completedLoops_ = 0;
    double elapsed_ = 0;  ///< seconds played over all loops, without the delay
    double position_ = 0; ///< seconds into the current loop
    double delay_ = 0;
    double elapsedDelay_ = 0;
    long long createdFrame_ = 0;             ///< the frame it was made in: it first advances on the next one
    mutable std::uint64_t targetSeenAt_ = 0; ///< Object::expiries() when the target was last seen alive
    std::shared_ptr<LifeToken> target_;      ///< the target's token; null without a target
    std::unique_ptr<Hooks> hooks_;
    std::uint8_t hooked_ = 0; ///< a bit per event with a callback
    bool active_ = true;
    bool playing_ = true;
    bool playedOnce_ = false;
    bool complete_ = false;
    bool completePending_ = false; ///< reached the end in the current move; OnComplete not fired yet
    bool autoKill_ = true;
    bool unscaled_ = false;
    bool nested_ = false; ///< owned and moved by a sequence
};

} // namespace qt
