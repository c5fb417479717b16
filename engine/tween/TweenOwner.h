#pragma once
// Who a value tween, sequence or delayed call belongs to, named when it is made. An owned tween
// dies with its owner (a scene change destroys it): it is killed without callbacks, so it never
// calls into a destroyed object. A persistent one belongs to nobody and outlives scene changes;
// spelling it out (Tweens::Persistent) is the choice made visible.
//
//   Tweens::DelayedCall(this, 2, [this] { ChangeDirection(); });
//   Tweens::DelayedCall(Tweens::Persistent, 0.5f, [] { SceneManager::LoadScene(1); });

namespace qt {

class Object;

/// An owning object, or none by choice.
class TweenOwner {
public:
    /// Owned by `object` (it becomes the tween's target). A null object is an owner that is already
    /// gone: the tween is made inert.
    constexpr TweenOwner(Object* object) : object_(object) {}
    /// Owned by nothing: the tween lives until it ends or is killed.
    static constexpr TweenOwner Persistent() {
        TweenOwner owner(nullptr);
        owner.persistent_ = true;
        return owner;
    }

    Object* object() const { return object_; }
    bool persistent() const { return persistent_; }

private:
    Object* object_;
    bool persistent_ = false;
};

} // namespace qt
