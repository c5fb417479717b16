/*
 * Turns a press of Space or Return into a touch pressed and released at the screen's centre, both
 * within the same update.
 */
#include "presentation/KeyboardTap.h"

#include "engine/Input.h"
#include "engine/World.h"

namespace qt {

void KeyboardTap::Update() {
    if (!Input::GetKeyDown(KeyCode::Space) && !Input::GetKeyDown(KeyCode::Return)) return;
    World* world = World::current();
    if (!world) return;
    const Vector2 middle{Screen::width() / 2.0f, Screen::height() / 2.0f};
    world->input().PressTouch(Finger, middle);
    world->input().ReleaseTouch(Finger, middle);
}

} // namespace qt
