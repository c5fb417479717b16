#pragma once
// The star and fragment slots of the HUD, as the level's objects use them: a slot is a UI object
// with a UIImage, placed in screen pixels by its canvas.

#include "engine/Math.h"
#include "engine/render/Sprite.h"

#include <memory>

namespace qt {

class GameObject;

struct HudSlot {
    /// The world point under the slot's screen position (the slot itself without a camera).
    static Vector2 WorldPoint(const GameObject* slot);
    /// Shows `sprite` in the slot.
    static void SetSprite(GameObject* slot, std::shared_ptr<Sprite> sprite);
    /// Shows or hides the slot's image.
    static void SetImageEnabled(GameObject* slot, bool enabled);
};

} // namespace qt
