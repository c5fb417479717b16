#pragma once
// The look of a wall cell by chapter: a hedge up to level 25, stones up to level 50, water above,
// where hitting a wall also splashes.

#include "engine/Behaviour.h"
#include "engine/render/SpriteRenderer.h"

#include <memory>

namespace qt {

class WallLook : public Behaviour {
public:
    Ref<SpriteRenderer> renderer;
    std::shared_ptr<Sprite> hedge, stone, water;

    /// Picks the picture of the level being played.
    void Start() override;
};

} // namespace qt
