#pragma once
// The look of a turn tile: its arrow bends the way the tile turns the snake.

#include "engine/Behaviour.h"
#include "engine/render/SpriteRenderer.h"

namespace qt {

class TurnDirectionController;

class TurnTileLook : public Behaviour {
public:
    Ref<TurnDirectionController> tile;
    /// Drawn bending right; mirrored for a left turn.
    Ref<SpriteRenderer> arrow;

    void Start() override;
};

} // namespace qt
