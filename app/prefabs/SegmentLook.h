#pragma once
// The look of a body segment: a round body piece, or the pointed tail tip while the segment is
// the last of the chain.

#include "engine/Behaviour.h"
#include "engine/render/SpriteRenderer.h"

namespace qt {

class SnakeSegment;

class SegmentLook : public Behaviour {
public:
    Ref<SnakeSegment> segment;
    /// The round piece and the tail tip; exactly one of them is drawn.
    Ref<SpriteRenderer> body, tip;

    /// Follows the segment's isTail after the frame's changes.
    void LateUpdate() override;
};

} // namespace qt
