#include "app/prefabs/EndPointLook.h"

#include "engine/GameObject.h"
#include "snake/EndPointController.h"
#include "snake/Heading.h"

namespace qt {

void EndPointLook::Start() {
    auto* endPoint = GetComponent<EndPointController>();
    if (!endPoint || !marker) return;
    // The chevron is drawn pointing down, into a mouth on the top side; turned by the mouth's
    // heading it points into the mouth from its side.
    const float angle = Heading::Angle(static_cast<int>(endPoint->direction));
    marker->transform()->SetAngle(angle);
    marker->transform()->SetPosition(transform()->position() + Vector2::Rotate({0, 0.33f}, angle));
}

} // namespace qt
