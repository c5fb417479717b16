/*
 * Animates the drawing with one endless tween sequence per body part. Start sends the parts up the
 * left side at staggered times, and each enters Loop when its first move ends. All loops last 10
 * s, so the gaps between the parts never change. Only the head's loop triggers the hand.
 */
#include "tutorial/MoveAround.h"

#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/tween/TweenExt.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"

#include <utility>

namespace qt {

// Offsets are given in world units but added to local positions, so they are converted when the
// drawing sits in a canvas.
Vector2 MoveAround::Units(Vector2 worldUnits) const {
    const Canvas* canvas = GetComponentInParent<Canvas>();
    return canvas ? canvas->WorldToCanvasUnits(worldUnits) : worldUnits;
}

void MoveAround::Tap() {
    if (handTap) handTap->SetTrigger(HandTap);
}

void MoveAround::Start() {
    // The delays become the lag behind the head: it enters its loop after 2 s, the others after
    // 2.4, 2.7 and 3 s.
    const std::pair<Transform*, float> parts[] = {{head.get(), 0}, {than0.get(), 0.4f}, {than1.get(), 0.7f}, {than2.get(), 1}};
    Ref<MoveAround> self(this);
    for (auto [part, delay] : parts) {
        if (!part) continue;
        Ref<Transform> target(part);
        const bool isHead = part == head.get();
        Tweens::DelayedCall(this, delay, [self, target, isHead] {
            if (!self || !target) return;
            TweenExt::DOLocalMove(target.get(), target->localPosition() + self->Units(self->top), 2)
                ->SetEase(Ease::Linear)
                ->OnComplete([self, target, isHead] {
                    if (self && target) self->Loop(target.get(), isHead);
                });
        });
    }
    // The head's first move ends at 2 s, so this tap comes 0.3 s before its first turn, the same
    // lead as in the loop.
    Tweens::DelayedCall(this, 1.7f, [self] {
        if (self) self->Tap();
    });
}

void MoveAround::Loop(Transform* part, bool isHead) {
    auto sequence = Tweens::Sequence(this);
    Ref<Transform> target(part);
    Ref<MoveAround> self(this);
    // Targets are summed up in advance because the part has not moved yet while the sequence is
    // built. The four steps must add up to zero, as (3,0), (0,-2), (-3,0) and (0,2) do, or the
    // part would jump at each repeat.
    Vector2 at = part->localPosition();
    float start = 0;
    const std::pair<Vector2, float> moves[] = {{right, 3}, {bot, 2}, {left, 3}, {top, 2}};
    for (auto [step, seconds] : moves) {
        // Turning relative to the current angle suits the repeats: four turns of -90 degrees make
        // a full circle.
        sequence->InsertCallback(start, [target, turn = rotate] {
            if (target) target->SetLocalAngle(target->localAngle() + turn);
        });
        at = at + Units(step);
        sequence->Insert(start, TweenExt::DOLocalMove(part, at, seconds)->SetEase(Ease::Linear));
        // The hand taps just before the turn that ends this move.
        if (isHead)
            sequence->InsertCallback(start + seconds - 0.3f, [self] {
                if (self) self->Tap();
            });
        start += seconds;
    }
    sequence->SetLoops(-1);
}

} // namespace qt
