/*
 * Hides its object when the animator reports the end of the closing state; the ends of other
 * states are ignored.
 */
#include "meta/ActivityIndicator.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/animation/Animator.h"

namespace qt {

void ActivityIndicator::Awake() {
    auto* animator = GetComponent<Animator>();
    if (!animator) {
        Debug::LogWarning("ActivityIndicator: no animator; the indicator hides at once");
        return;
    }
    // The listener holds a Ref and tests it before use.
    Ref<GameObject> self(gameObject());
    animator->onStateEnd.Add([self](const std::string& state) {
        if (state == DisappearState && self) self->SetActive(false);
    });
}

} // namespace qt
