/*
 * Builds tweens that drive a property of a transform or of a fading component. A shortcut answers
 * a null pointer with Missing; otherwise it wraps the property as a getter and setter and passes
 * it to To, Rotate, Punch or Shake. Those make a Tweener or a WaypointTweener and hand it to
 * Start, which sets the target before the tween reaches the world's TweenSystem. The tween does
 * not move in the frame it was made, so the caller can still chain settings onto the returned
 * pointer.
 */
#include "engine/tween/TweenExt.h"

#include "engine/Fadeable.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/WaypointTweener.h"

#include <string>

namespace qt {

namespace {
/// A property of a transform, as the getter and setter a tween drives.
template <class T>
struct Property {
    // Both functions capture a raw pointer and keep nothing alive. Tweener checks that its target
    // is alive before it calls either, so the target must be the object they capture.
    std::function<T()> get;
    std::function<void(T)> set;
};

Property<Vector2> Position(Transform* t) {
    return {[t] { return t->position(); }, [t](Vector2 v) { t->SetPosition(v); }};
}
Property<Vector2> LocalPosition(Transform* t) {
    return {[t] { return t->localPosition(); }, [t](Vector2 v) { t->SetLocalPosition(v); }};
}
Property<Vector2> LocalScale(Transform* t) {
    return {[t] { return t->localScale(); }, [t](Vector2 v) { t->SetLocalScale(v); }};
}
Property<float> Angle(Transform* t) {
    return {[t] { return t->angle(); }, [t](float a) { t->SetAngle(a); }};
}
Property<float> LocalAngle(Transform* t) {
    return {[t] { return t->localAngle(); }, [t](float a) { t->SetLocalAngle(a); }};
}
/// One axis of the world position, the other kept as it is at each step.
Property<float> PositionAxis(Transform* t, float Vector2::*axis) {
    return {[t, axis] { return t->position().*axis; },
            [t, axis](float v) {
                // The whole position is read again on each step: if y went from 7 to 8 since the
                // last one, writing x = 4 gives (4, 8). A y stored at creation would undo that
                // move, and DOMoveX and DOMoveY could not run together.
                Vector2 p = t->position();
                p.*axis = v;
                t->SetPosition(p);
            }};
}

// Gives an inert tween instead of a null pointer, so that a chained SetEase or OnComplete still
// has a tween to act on.
TweenPtr Missing(const char* shortcut, const char* what) {
    return Tweens::Inert(std::string("TweenExt::") + shortcut + ": the " + what + " is null; nothing is tweened");
}

/// Targets a new tween at `target` and hands it to the world.
TweenPtr Start(const TweenPtr& tween, Object* target) { return Tweens::Add(tween->SetTarget(target)); }

// T is deduced from the property and from endValue, which must agree. With no difference given,
// Tweener subtracts the start from the end.
template <class T>
TweenPtr To(Object* target, Property<T> property, T endValue, float duration,
            typename Tweener<T>::Difference difference = nullptr) {
    return Start(std::make_shared<Tweener<T>>(std::move(property.get), std::move(property.set), endValue, duration,
                                              std::move(difference)),
                 target);
}

// With Fast, 350 to 10 gives a change of 20, where plain subtraction would give -340 and turn the
// long way back. Tweener adds shares of that change to the start, so the angle climbs towards 370
// and at the end is set to 10, the same direction. FastBeyond360 leaves the difference empty, so 0
// to 720 stays 720.
TweenPtr Rotate(Transform* t, Property<float> property, float endAngle, float duration, RotateMode mode) {
    Tweener<float>::Difference difference;
    if (mode == RotateMode::Fast) difference = [](float start, float end) { return Mathf::DeltaAngle(start, end); };
    return To(t, std::move(property), endAngle, duration, std::move(difference));
}

template <class T>
TweenPtr Punch(Transform* t, Property<T> property, T punch, float duration, int vibrato, float elasticity) {
    auto path = WaypointTweener<T>::Punch(punch, duration, vibrato, elasticity);
    return Start(std::make_shared<WaypointTweener<T>>(std::move(property.get), std::move(property.set), std::move(path),
                                                      duration),
                 t);
}

template <class T>
TweenPtr Shake(Transform* t, Property<T> property, T strength, float duration, int vibrato, float randomness,
               bool fadeOut) {
    // The random generator lives in the world's TweenSystem, so the world is needed before the
    // path can be built. To and Punch leave this check to Tweens::Add.
    World* world = World::current();
    if (!world) return Tweens::Inert("TweenExt: no world is running; the shake does nothing");
    // The shakes of a world draw from one shared sequence, which Tweens::SetRandomSeed restarts.
    auto path = WaypointTweener<T>::Shake(strength, duration, vibrato, randomness, fadeOut,
                                          world->System<TweenSystem>().random());
    return Start(std::make_shared<WaypointTweener<T>>(std::move(property.get), std::move(property.set), std::move(path),
                                                      duration),
                 t);
}
} // namespace

TweenPtr TweenExt::DOMove(Transform* t, Vector2 endValue, float duration) {
    if (!t) return Missing("DOMove", "transform");
    return To(t, Position(t), endValue, duration);
}

TweenPtr TweenExt::DOMoveX(Transform* t, float endValue, float duration) {
    if (!t) return Missing("DOMoveX", "transform");
    return To(t, PositionAxis(t, &Vector2::x), endValue, duration);
}

TweenPtr TweenExt::DOMoveY(Transform* t, float endValue, float duration) {
    if (!t) return Missing("DOMoveY", "transform");
    return To(t, PositionAxis(t, &Vector2::y), endValue, duration);
}

TweenPtr TweenExt::DOLocalMove(Transform* t, Vector2 endValue, float duration) {
    if (!t) return Missing("DOLocalMove", "transform");
    return To(t, LocalPosition(t), endValue, duration);
}

TweenPtr TweenExt::DORotate(Transform* t, float endAngle, float duration, RotateMode mode) {
    if (!t) return Missing("DORotate", "transform");
    return Rotate(t, Angle(t), endAngle, duration, mode);
}

TweenPtr TweenExt::DOLocalRotate(Transform* t, float endAngle, float duration, RotateMode mode) {
    if (!t) return Missing("DOLocalRotate", "transform");
    return Rotate(t, LocalAngle(t), endAngle, duration, mode);
}

TweenPtr TweenExt::DOScale(Transform* t, float endValue, float duration) {
    return DOScale(t, Vector2{endValue, endValue}, duration);
}

TweenPtr TweenExt::DOScale(Transform* t, Vector2 endValue, float duration) {
    if (!t) return Missing("DOScale", "transform");
    return To(t, LocalScale(t), endValue, duration);
}

TweenPtr TweenExt::DOPunchScale(Transform* t, Vector2 punch, float duration, int vibrato, float elasticity) {
    if (!t) return Missing("DOPunchScale", "transform");
    return Punch(t, LocalScale(t), punch, duration, vibrato, elasticity);
}

TweenPtr TweenExt::DOPunchPosition(Transform* t, Vector2 punch, float duration, int vibrato, float elasticity) {
    if (!t) return Missing("DOPunchPosition", "transform");
    return Punch(t, LocalPosition(t), punch, duration, vibrato, elasticity);
}

TweenPtr TweenExt::DOPunchRotation(Transform* t, float punch, float duration, int vibrato, float elasticity) {
    if (!t) return Missing("DOPunchRotation", "transform");
    // The punch is an offset and not an end angle, so no RotateMode applies: 270 is passed on as
    // 270, not shortened to -90.
    return Punch(t, LocalAngle(t), punch, duration, vibrato, elasticity);
}

TweenPtr TweenExt::DOShakePosition(Transform* t, float duration, Vector2 strength, int vibrato, float randomness,
                                   bool fadeOut) {
    if (!t) return Missing("DOShakePosition", "transform");
    return Shake(t, LocalPosition(t), strength, duration, vibrato, randomness, fadeOut);
}

TweenPtr TweenExt::DOShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness,
                                   bool fadeOut) {
    // Naming Vector2 selects the other overload; a plain float would call this one again without
    // end.
    return DOShakePosition(t, duration, Vector2{strength, strength}, vibrato, randomness, fadeOut);
}

TweenPtr TweenExt::DOShakeScale(Transform* t, float duration, Vector2 strength, int vibrato, float randomness,
                                bool fadeOut) {
    if (!t) return Missing("DOShakeScale", "transform");
    return Shake(t, LocalScale(t), strength, duration, vibrato, randomness, fadeOut);
}

TweenPtr TweenExt::DOShakeScale(Transform* t, float duration, float strength, int vibrato, float randomness,
                                bool fadeOut) {
    return DOShakeScale(t, duration, Vector2{strength, strength}, vibrato, randomness, fadeOut);
}

TweenPtr TweenExt::DOShakeRotation(Transform* t, float duration, float strength, int vibrato, float randomness,
                                   bool fadeOut) {
    if (!t) return Missing("DOShakeRotation", "transform");
    // Shake takes the strength before the duration, the reverse of the public order. Both are
    // floats here, so swapping them would still compile.
    return Shake(t, LocalAngle(t), strength, duration, vibrato, randomness, fadeOut);
}

TweenPtr TweenExt::DOFade(Fadeable* f, float endAlpha, float duration) {
    if (!f) return Missing("DOFade", "fadeable");
    Property<float> alpha{[f] { return f->alpha(); }, [f](float a) { f->SetAlpha(a); }};
    // Tweens::Kill compares Object pointers, so the target has to be the Object behind the
    // Fadeable, which the cast finds at run time.
    return To(dynamic_cast<Object*>(f), std::move(alpha), endAlpha, duration);
}

TweenPtr TweenExt::DOColor(Fadeable* f, Color endValue, float duration) {
    if (!f) return Missing("DOColor", "fadeable");
    // Each step writes the alpha together with the tint, so a DOFade running on the same component
    // competes with this tween for it.
    Property<Color> color{[f] { return f->color(); }, [f](Color c) { f->SetColor(c); }};
    return To(dynamic_cast<Object*>(f), std::move(color), endValue, duration);
}

} // namespace qt
