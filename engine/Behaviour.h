#pragma once
// A component with the scene lifecycle. The engine calls, in this order: Awake (once, when the
// object is first active), OnEnable, Start (once, on the first frame it is active and enabled),
// then every frame FixedUpdate (per physics step), Update and LateUpdate, and OnDisable / OnDestroy.

#include "engine/Component.h"
#include "engine/Coroutine.h"

#include <cstddef>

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
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false; // OnEnable sent without a matching OnDisable (World::SetLive)
    bool startQueued_ = false;
    std::size_t worldIndex_ = 0; // slot in the world's update list
};

} // namespace qt
