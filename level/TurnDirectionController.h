#pragma once
// A turn tile: the head crossing it is turned a quarter turn in the tile's sense, at once when the
// steering's tap gap allows, otherwise as soon as it does.

#include "engine/Behaviour.h"
#include "level/LevelProperties.h"

namespace qt {

class TurnDirectionController : public Behaviour, public LevelPropertyReceiver {
public:
    /// The sense of the forced turn: true clockwise (right), false counter-clockwise.
    bool isRight = true;

    /// Reads `isRight` from the level map.
    void ApplyLevelProperties(const LevelProperties& properties) override;
    void OnTriggerEnter2D(Collider2D* other) override;
};

} // namespace qt
