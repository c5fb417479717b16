#pragma once
// A turn tile: a head that enters it, from whichever side, is turned a quarter turn in the tile's
// sense once, when it crosses the tile's middle — at once when the steering's tap gap allows,
// otherwise as soon as it does.

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "level/LevelProperties.h"

namespace qt {

class GameObject;

class TurnDirectionController : public Behaviour, public LevelPropertyReceiver {
public:
    /// The sense of the forced turn: true clockwise (right), false counter-clockwise.
    bool isRight = true;

    /// Reads `isRight` from the level map.
    void ApplyLevelProperties(const LevelProperties& properties) override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;
    /// Turns the head in the tile when it crosses the middle.
    void Update() override;
    /// The restart: no head in the tile.
    void ResetTile();

private:
    /// How far the tile's middle lies ahead of the head along its heading.
    float MiddleAhead() const;

    /// The head while it is in the tile and has not been turned by it.
    Ref<GameObject> head;
    /// The middle's distance ahead and the head's heading when last looked at.
    float lastAhead = 0;
    float lastAngle = 0;
};

} // namespace qt
