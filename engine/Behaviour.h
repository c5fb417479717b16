#pragma once
// A component with the scene lifecycle. The engine calls, in this order: Awake (once, when the
// object is first active), OnEnable, Start (once, on the first frame it is active and enabled),
// then every frame FixedUpdate (per physics step), Update and LateUpdate, and OnDisable / OnDestroy.

#include "engine/Component.h"
#include "engine/Coroutine.h"

#include <array>
#include <cstddef>
#include <type_traits>

namespace qt {

class Collider2D;

/// Base of every script. All callbacks are optional; the defaults do nothing.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    /// Disabling stops Update calls and sends OnDisable; re-enabling sends OnEnable.
    void SetEnabled(bool value);
    /// Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Runs the routine at once up to its first wait; it is stopped with this behaviour's object.
    CoroutineHandle StartCoroutine(Coroutine routine);
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();

    /// Called once when the object first becomes active (after all components of a prefab exist).
    virtual void Awake() {}
    virtual void OnEnable() {}
    /// Called once, before the first Update or FixedUpdate of this behaviour.
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// Trigger contacts are delivered right after the physics step that found them.
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class World;
    friend class GameObject;
    /// The world's behaviour lists: every behaviour, and one per frame callback.
    enum List : std::size_t { AllList, UpdateList, FixedUpdateList, LateUpdateList, ListCount };
    /// The frame callbacks that class T declares itself (or inherits from a class between it and
    /// Behaviour), as bits of List; the frame loop calls nobody else's, as the defaults do nothing.
    /// A callback redeclared out of reach (protected or private) counts as declared.
    template <class T> static constexpr unsigned FrameCallsOf() {
        using Default = void (Behaviour::*)();
        return (requires { requires std::is_same_v<decltype(&T::Update), Default>; } ? 0u : 1u << UpdateList) |
               (requires { requires std::is_same_v<decltype(&T::FixedUpdate), Default>; } ? 0u : 1u << FixedUpdateList) |
               (requires { requires std::is_same_v<decltype(&T::LateUpdate), Default>; } ? 0u : 1u << LateUpdateList);
    }
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false; // OnEnable sent without a matching OnDisable (World::SetLive)
    bool startQueued_ = false;
    unsigned frameCalls_ = 0;                   // set by GameObject::AddComponent from FrameCallsOf
    std::array<std::size_t, ListCount> slots_{}; // place in each world list it is on
};

} // namespace qt
