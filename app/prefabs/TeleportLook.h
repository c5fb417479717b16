#pragma once
// The look of a teleport gate: the swirl and the particles take the pair's colour, so the two gates
// of a pair match, and the arrow on the rim points the way a segment comes out.

#include "engine/Behaviour.h"
#include "engine/render/SpriteRenderer.h"

namespace qt {

class TeleportController;

class TeleportLook : public Behaviour {
public:
    Ref<TeleportController> gate;
    Ref<SpriteRenderer> swirl;
    /// The arrow's pivot object, at the gate's centre; turning it moves the arrow round the rim.
    Ref<Transform> arrow;

    /// The colour of a pair by its group.
    static Color GroupColor(int teleportGroup);

    /// Reads the gate's group and exit heading, set from the level map by now.
    void Start() override;
};

} // namespace qt
