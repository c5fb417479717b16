/*
 * Forwards enabling and routines to the current World. Without a world the flag still changes, but
 * routine calls have no effect.
 */
#include "engine/Behaviour.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/UiStamp.h"

namespace qt {

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    UiStamp::Bump(); // the canvas walk reads the flag, whether or not the object is active
    World* world = World::current();
    // Before Awake, or while the object is inactive, only the flag changes and the world is not
    // told.
    if (!world || !awoken_ || !gameObject()->activeInHierarchy() || IsDestroyRequested()) return;
    world->SetLive(*this, value);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject()->activeInHierarchy(); }

CoroutineHandle Behaviour::StartCoroutine(Coroutine routine) {
    World* world = World::current();
    // The empty handle tests false; the routine, still suspended at its start, is destroyed
    // without running.
    if (!world) return {};
    return world->StartCoroutine(*this, std::move(routine));
}

void Behaviour::StopCoroutine(CoroutineHandle handle) {
    if (World* world = World::current()) world->StopCoroutine(handle);
}

void Behaviour::StopAllCoroutines() {
    if (World* world = World::current()) world->StopCoroutines(*this);
}

} // namespace qt
