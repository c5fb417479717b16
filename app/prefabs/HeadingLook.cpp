/*
 * Takes the direction from the point controller on the same object, trying start, end and
 * companion in that order, and turns and places the parts by it once, at start.
 */
#include "app/prefabs/HeadingLook.h"

#include "engine/GameObject.h"
#include "snake/EndPointController.h"
#include "snake/FemaleStartPointController.h"
#include "snake/Heading.h"
#include "snake/StartPointController.h"

namespace qt {

void HeadingLook::Start() {
    int direction = 0;
    if (auto* start = GetComponent<StartPointController>())
        direction = static_cast<int>(start->direction);
    else if (auto* end = GetComponent<EndPointController>())
        direction = static_cast<int>(end->direction);
    else if (auto* female = GetComponent<FemaleStartPointController>())
        direction = static_cast<int>(female->direction);
    const float angle = Heading::Angle(direction);
    for (const Ref<Transform>& part : parts) {
        if (!part) continue;
        part->SetAngle(angle);
        // The offset turns with the part: at angle 0 an offset of 0.33 lands 0.33 above the
        // centre, while offset 0 keeps the part centred.
        part->SetPosition(transform()->position() + Vector2::Rotate({0, offset}, angle));
    }
}

} // namespace qt
