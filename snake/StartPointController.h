#pragma once
// The start point: places the snake before each life, notices when the head has left it, closes
// behind it (the child "StartPointCover", shown 0.5 s after the head left), and kills the snake if
// the head comes back. Needs a trigger collider on its object.

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "level/LevelProperties.h"

namespace qt {

class GameObject;

/// The heading in which the snake leaves the start point.
enum class StartPointDirection { Left = 0, Right = 1, Top = 2, Down = 3 };

class StartPointController : public Behaviour, public LevelPropertyReceiver {
public:
    StartPointDirection direction = StartPointDirection::Right;
    /// The snake's head and its two built-in body segments, found by FindSnakeElement.
    Ref<GameObject> snake;
    Ref<GameObject> midSegment, lastSegment;

    /// Finds the object tagged "SnakeHolder" and below it "SnakeHead", "MidSegment", "LastSegment".
    void FindSnakeElement();
    /// Puts the head one cell out along the heading, the two segments 0.3 apart behind it.
    void ReturnPosition();

    /// The property `direction` (0 to 3) of a start point, or `fallback` (logged) when wrong.
    static StartPointDirection ReadDirection(const LevelProperties& properties, StartPointDirection fallback);
    /// Reads `direction` (0 to 3) from the level map.
    void ApplyLevelProperties(const LevelProperties& properties) override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;

private:
    Coroutine ShowCoverLater();
};

} // namespace qt
