/*
 * Compares the tip's enabled state with isTail each LateUpdate and switches both renderers only
 * when they differ.
 */
#include "app/prefabs/SegmentLook.h"

#include "snake/SnakeSegment.h"

namespace qt {

void SegmentLook::LateUpdate() {
    if (!segment || !body || !tip) return;
    const bool tail = segment->isTail;
    if (tip->enabled() == tail) return;
    body->SetEnabled(!tail);
    tip->SetEnabled(tail);
}

} // namespace qt
