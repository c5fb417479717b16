/*
 * Places and redraws HUD slots for level code, turning a slot's screen position into a world point
 * and changing its image.
 */
#include "play/HudSlot.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIImage.h"

#include <utility>

namespace qt {

namespace {
// A null slot gives nullptr silently, a slot without an image logs a warning; the setters then do
// nothing.
UIImage* ImageOf(GameObject* slot) {
    if (!slot) return nullptr;
    auto* image = slot->GetComponent<UIImage>();
    if (!image) Debug::LogWarning("HUD slot " + slot->name + " has no image");
    return image;
}
} // namespace

// Unlike the setters, this needs a non-null slot.
Vector2 HudSlot::WorldPoint(const GameObject* slot) {
    const Vector2 screen = slot->transform()->position();
    Camera* camera = Camera::main();
    return camera ? camera->ScreenToWorldPoint(screen) : screen;
}

void HudSlot::SetSprite(GameObject* slot, std::shared_ptr<Sprite> sprite) {
    if (UIImage* image = ImageOf(slot)) image->sprite = std::move(sprite);
}

void HudSlot::SetImageEnabled(GameObject* slot, bool enabled) {
    if (UIImage* image = ImageOf(slot)) image->SetEnabled(enabled);
}

} // namespace qt
