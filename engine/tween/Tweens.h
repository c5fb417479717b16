#pragma once
// The tween facade of the current world, after DOTween's static class: value tweens, sequences,
// delayed calls, and finding tweens by id or target to kill or complete them. Each value tween,
// sequence and delayed call names its owner first (see TweenOwner): an object it dies with, or
// Tweens::Persistent. Shortcuts over engine types (DOMove, DOPunchScale, DOFade …) are owned by
// the transform or component they animate; they are in TweenExt.
//
//   Tweens::DelayedCall(this, 2, [this] { ChangeDirection(); })->SetId("DelayDirection");
//   Tweens::Kill("DelayDirection");

#include "engine/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenOwner.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace qt {

/// Makes and finds the tweens of the current world. Without a world, a made tween is inert (killed,
/// with an error line) but still safe to configure.
class Tweens {
public:
    /// The owner of a tween that outlives scene changes.
    static constexpr TweenOwner Persistent = TweenOwner::Persistent();

    /// Tweens a value through a getter (read when the tween starts) and a setter.
    static TweenPtr To(TweenOwner owner, std::function<float()> getter, std::function<void(float)> setter,
                       float endValue, float duration);
    /// The same for a Vector2.
    static TweenPtr To(TweenOwner owner, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                       Vector2 endValue, float duration);
    /// The same for a Color, channel by channel.
    static TweenPtr To(TweenOwner owner, std::function<Color()> getter, std::function<void(Color)> setter,
                       Color endValue, float duration);
    /// A float from `from` to `to`, handed to the setter each update.
    static TweenPtr Float(TweenOwner owner, float from, float to, float duration, std::function<void(float)> setter);
    /// An empty sequence, playing.
    static SequencePtr Sequence(TweenOwner owner);
    /// Calls back after `delay` seconds, of real time unless ignoreTimeScale is false.
    static TweenPtr DelayedCall(TweenOwner owner, float delay, TweenCallback callback, bool ignoreTimeScale = true);

    /// Kills the tweens with this id (completing them first with `complete`); returns how many.
    static int Kill(const TweenId& id, bool complete = false);
    /// Kills by number id (so that Kill(0) is not taken for a null target).
    static int Kill(int id, bool complete = false) { return Kill(TweenId(id), complete); }
    /// Kills the tweens whose target (SetTarget) is this object; shortcuts target the transform or the
    /// fading component, not the game object.
    static int Kill(const Object* target, bool complete = false);
    /// Kills every tween of the world.
    static int KillAll(bool complete = false);
    /// Completes the tweens with this id; returns how many.
    static int Complete(const TweenId& id);
    /// True while a live tween has this id.
    static bool IsTweening(const TweenId& id);
    /// Restarts the random sequence of shakes (each world starts from the same default seed).
    static void SetRandomSeed(std::uint64_t seed);

    /// Hands a tween made outside this class (the TweenExt shortcuts) to the current world.
    static TweenPtr Add(TweenPtr tween);
    /// A tween that does nothing, for a shortcut given bad input; logs `why` as an error.
    static TweenPtr Inert(std::string_view why);
};

} // namespace qt
