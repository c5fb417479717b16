#pragma once
// The few pictures of the snake's effects that the art sheets do not hold, drawn by code: a ring
// (ripples, the helmet's halo), a soft dot (dust, drops, wisps) and the curved turn-sense arrow.
// All are white, so renderers and particles tint them.

#include "engine/render/Sprite.h"

#include <memory>

namespace qt {

class SnakeArt {
public:
    /// A thin ring, 0.64 units across.
    static std::shared_ptr<Sprite> Ring();
    /// A round dot fading out to its edge, 0.32 units across.
    static std::shared_ptr<Sprite> SoftDot();
    /// A clockwise arrow round a circle, 0.96 units across; mirrored, it turns counter-clockwise.
    static std::shared_ptr<Sprite> TurnArrow();
};

} // namespace qt
