/*
 * Makes value tweens, sequences and delayed calls, and finds live ones by id or target to kill,
 * complete or count them. Tweens made here for an owner pass through Owned, which settles the
 * target, and then Add, which gives them to the current world's TweenSystem. A tween that cannot
 * be played is logged as an error and returned already killed. Lookups go through ForMatching and
 * find nothing when no world is running.
 */
#include "engine/tween/Tweens.h"

#include "engine/Debug.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweener.h"

#include <string>

namespace qt {

namespace {
TweenSystem* CurrentSystem() {
    World* world = World::current();
    return world ? &world->System<TweenSystem>() : nullptr;
}

/// Hands a new tween to the world under its owner; an owner already gone gives an inert tween.
template <class T>
std::shared_ptr<T> Owned(TweenOwner owner, std::shared_ptr<T> tween, const char* what) {
    // The target is set before Add, so the system never holds an owned tween without its owner. A
    // persistent tween skips this and keeps no target.
    if (!owner.persistent()) {
        if (!owner.object()) {
            Debug::LogError(std::string("Tweens::") + what + ": the owner is gone; the tween does nothing");
            tween->Kill();
            return tween;
        }
        tween->SetTarget(owner.object());
    }
    Tweens::Add(tween);
    return tween;
}

template <class T>
TweenPtr MakeTo(TweenOwner owner, std::function<T()> getter, std::function<void(T)> setter, T endValue,
                float duration) {
    // Calling an empty std::function throws, so both are checked before a tween can reach the
    // frame loop.
    if (!getter || !setter) return Tweens::Inert("Tweens::To: the getter and the setter must both be set");
    return Owned(owner, std::make_shared<Tweener<T>>(std::move(getter), std::move(setter), endValue, duration), "To");
}

/// Applies `action` to every live tween that `matches`; returns how many matched.
template <class Match, class Action>
int ForMatching(Match&& matches, Action&& action) {
    TweenSystem* system = CurrentSystem();
    if (!system) return 0;
    int count = 0;
    // ActiveTweens returns a copy, so callbacks set off by `action` may add or kill tweens during
    // the loop. IsActive is asked again because an earlier action may have killed a tween further
    // on, which is then neither acted on nor counted.
    for (const TweenPtr& tween : system->ActiveTweens())
        if (tween->IsActive() && matches(*tween)) {
            action(*tween);
            ++count;
        }
    return count;
}

int KillMatching(auto&& matches, bool complete) {
    return ForMatching(matches, [complete](Tween& t) { t.Kill(complete); });
}
} // namespace

TweenPtr Tweens::To(TweenOwner owner, std::function<float()> getter, std::function<void(float)> setter,
                    float endValue, float duration) {
    return MakeTo(owner, std::move(getter), std::move(setter), endValue, duration);
}

TweenPtr Tweens::To(TweenOwner owner, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                    Vector2 endValue, float duration) {
    return MakeTo(owner, std::move(getter), std::move(setter), endValue, duration);
}

TweenPtr Tweens::To(TweenOwner owner, std::function<Color()> getter, std::function<void(Color)> setter,
                    Color endValue, float duration) {
    return MakeTo(owner, std::move(getter), std::move(setter), endValue, duration);
}

TweenPtr Tweens::Float(TweenOwner owner, float from, float to, float duration, std::function<void(float)> setter) {
    // The getter returns the captured `from`, so the tween starts there whatever the setter's
    // target holds by then.
    return To(owner, [from] { return from; }, std::move(setter), to, duration);
}

SequencePtr Tweens::Sequence(TweenOwner owner) {
    return Owned(owner, std::make_shared<qt::Sequence>(), "Sequence");
}

TweenPtr Tweens::DelayedCall(TweenOwner owner, float delay, TweenCallback callback, bool ignoreTimeScale) {
    // As in DOTween: an interval whose loop end calls back, leaving OnComplete to the caller.
    auto call = std::make_shared<qt::Sequence>();
    // The settings are chained before Owned adds the call; the delay begins to count on the next
    // frame, as the system skips tweens made in the current one.
    call->AppendInterval(delay)->OnStepComplete(std::move(callback))->SetUpdate(ignoreTimeScale);
    return Owned(owner, call, "DelayedCall");
}

int Tweens::Kill(const TweenId& id, bool complete) {
    // A tween that was given no id carries the empty one, and two empty ids compare equal, so
    // without this return all such tweens would be killed.
    if (id.empty()) return 0;
    return KillMatching([&](const Tween& t) { return t.id() == id; }, complete);
}

int Tweens::Kill(const Object* target, bool complete) {
    // In the same way, null would match the tweens whose target is null.
    if (!target) return 0;
    return KillMatching([&](const Tween& t) { return t.target() == target; }, complete);
}

int Tweens::KillAll(bool complete) {
    return KillMatching([](const Tween&) { return true; }, complete);
}

int Tweens::Complete(const TweenId& id) {
    if (id.empty()) return 0;
    return ForMatching([&](const Tween& t) { return t.id() == id; }, [](Tween& t) { t.Complete(); });
}

bool Tweens::IsTweening(const TweenId& id) {
    if (id.empty()) return false;
    // The empty action leaves the tweens untouched; only the count matters.
    return ForMatching([&](const Tween& t) { return t.id() == id; }, [](Tween&) {}) > 0;
}

void Tweens::SetRandomSeed(std::uint64_t seed) {
    if (TweenSystem* system = CurrentSystem()) system->random().Seed(seed);
}

TweenPtr Tweens::Add(TweenPtr tween) {
    if (TweenSystem* system = CurrentSystem())
        system->Add(tween);
    else {
        Debug::LogError("Tweens: no world is running; the tween does nothing");
        tween->Kill();
    }
    return tween;
}

TweenPtr Tweens::Inert(std::string_view why) {
    Debug::LogError(why);
    auto tween = std::make_shared<qt::Sequence>();
    tween->Kill();
    return tween;
}

} // namespace qt
