#pragma once
// The look of a rock by its type: a wooden crate for the chapter 2 types; for the others a
// boulder, which by the water (chapter 3) is a shore stone crusted with barnacles.

#include "engine/Behaviour.h"
#include "engine/render/SpriteRenderer.h"

#include <memory>

namespace qt {

class RockController;

class RockLook : public Behaviour {
public:
    Ref<RockController> rock;
    Ref<SpriteRenderer> renderer;
    std::shared_ptr<Sprite> boulder, crate, shoreStone;

    /// Picks the picture of the rock's type, read from the level map by now.
    void Start() override;
};

} // namespace qt
