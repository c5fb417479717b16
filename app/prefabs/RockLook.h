#pragma once
// The look of a rock by its type: a boulder in chapter 1, a wooden crate in chapter 2.

#include "engine/Behaviour.h"
#include "engine/render/SpriteRenderer.h"

#include <memory>

namespace qt {

class RockController;

class RockLook : public Behaviour {
public:
    Ref<RockController> rock;
    Ref<SpriteRenderer> renderer;
    std::shared_ptr<Sprite> boulder, crate;

    /// Picks the picture of the rock's type, read from the level map by now.
    void Start() override;
};

} // namespace qt
