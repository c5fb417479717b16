/*
 * Moves an object in two frame-by-frame stages with a spin between them. Start resolves the slots
 * and launches Rise, whose last step triggers the spin; the callback added in Awake then leads
 * through MoveStar to Fly. Without an Animator, Rise calls MoveStar itself. Slot picks the object
 * used both for the target and for the arrival.
 */
#include "level/HudFlightEffect.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "play/HudSlot.h"

namespace qt {

void HudFlightEffect::Awake() {
    if (auto* animator = GetComponent<Animator>())
        animator->onStateEnd.Add([this](const std::string& state) {
            if (state == "RotateStar") MoveStar();
        });
}

void HudFlightEffect::Start() {
    Ref<GameObject>* slots[3] = {&star1, &star2, &star3};
    for (int i = 0; i < 3; ++i)
        if (!*slots[i]) *slots[i] = GameObject::Find(SlotName(i + 1));
    _endPoint = Vector2::zero();
    RefreshTarget();
    StartCoroutine(Rise());
}

GameObject* HudFlightEffect::Slot() const {
    switch (starIndex) {
    case 1: return star1.get();
    case 2: return star2.get();
    case 3: return star3.get();
    default: return nullptr;
    }
}

void HudFlightEffect::RefreshTarget() {
    if (GameObject* slot = Slot()) _endPoint = HudSlot::WorldPoint(slot);
}

Coroutine HudFlightEffect::Rise() {
    Transform* t = transform();
    const Vector2 target = t->position() + Vector2{0, 1};
    const Vector2 targetScale{0.4f, 0.4f};
    float r = 0;
    while (true) {
        r += Time::fixedDeltaTime() / timeToDance;
        const float eased = Mathf::SmoothStep(0, 1, r);
        // Each step starts from the current position, so eased is a share of the remaining gap: r
        // at 0.5 gives 0.5 and halves what is left.
        t->SetPosition(Vector2::Slerp(t->position(), target, eased));
        t->SetLocalScale(Vector2::Lerp(t->localScale(), targetScale, eased));
        if (t->position() == target) break;
        co_await NextFrame();
    }
    if (auto* animator = GetComponent<Animator>()) {
        animator->SetEnabled(true);
        animator->SetTrigger("RotateStar");
    } else {
        MoveStar();
    }
}

void HudFlightEffect::MoveStar() { StartCoroutine(Fly()); }

Coroutine HudFlightEffect::Fly() {
    Transform* t = transform();
    float r = 0;
    while (Vector2::Distance(t->position(), _endPoint) > 0.5f) {
        r += Time::fixedDeltaTime() / timeToMove;
        // The target is read again before each step, so the flight follows a slot whose world
        // point changes.
        RefreshTarget();
        t->SetPosition(Vector2::Lerp(t->position(), _endPoint, Mathf::SmoothStep(0, 1, r)));
        co_await NextFrame();
    }
    if (GameObject* slot = Slot()) Arrive(slot);
    Object::Destroy(gameObject());
}

} // namespace qt
