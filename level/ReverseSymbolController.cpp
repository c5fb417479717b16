/*
 * Polls the turning sense each frame instead of being told of changes, and keeps spinning with its
 * visibility untouched when there is no run state or sprite.
 */
#include "level/ReverseSymbolController.h"

#include "core/Common.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace qt {

void ReverseSymbolController::Update() {
    transform()->Rotate(5);
    Common* common = Common::ForPlay();
    auto* sprite = GetComponent<SpriteRenderer>();
    if (!common || !sprite) return;
    const bool show = !common->isTurnRight;
    if (sprite->enabled() != show) sprite->SetEnabled(show);
}

} // namespace qt
