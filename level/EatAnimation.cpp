/*
 * Draws an eaten pickup into the mouth of the head that took it, one step per frame, and
 * deactivates it at the end.
 */
#include "level/EatAnimation.h"

#include "core/Common.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace qt {

Coroutine EatAnimation::Play(Ref<GameObject> pickup, Ref<GameObject> head, float factor) {
    // Checked again after every frame, since the pickup can be destroyed between two steps.
    while (pickup) {
        Common* common = Common::ForPlay();
        Transform* t = pickup->transform();
        if (t->localScale() == Vector2::zero() || !head || (common && common->isCantMove)) {
            pickup->SetActive(false);
            co_return;
        }
        // With factor 2 and a fixed step of 0.02, each frame covers 4% of what remains.
        const float step = factor * Time::fixedDeltaTime();
        const Vector2 mouth = head->transform()->position() + head->transform()->up() * 0.2f;
        t->SetLocalScale(Vector2::Lerp(t->localScale(), Vector2::zero(), step));
        t->SetPosition(Vector2::Lerp(t->position(), mouth, step));
        co_await NextFrame();
    }
}

} // namespace qt
