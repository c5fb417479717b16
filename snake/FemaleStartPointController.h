#pragma once
// The companion's start point: it makes the companion snake when the level starts and puts it
// back before each life, closes behind it together with the player's start point, and costs a
// life when a head (either snake's) comes back into it. Needs a box trigger collider and a child
// "StartPointCover".

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "level/LevelProperties.h"
#include "snake/StartPointController.h"

#include <string>

namespace qt {

class GameObject;

class FemaleStartPointController : public Behaviour, public LevelPropertyReceiver {
public:
    /// The heading in which the companion leaves.
    StartPointDirection direction = StartPointDirection::Right;
    /// The companion's fixed side (level property `isTurnRight`): true right, false left.
    bool isTurnRight = true;
    /// The companion's head and its two built-in segments, found by FindSnakeElement.
    Ref<GameObject> snake;
    Ref<GameObject> midSegment, lastSegment;
    /// Template (prefab name) of the companion: holder, head and two segments.
    std::string snakeHolderPref = "FemaleSnakeHolder";

    /// The box trigger on the side the companion leaves from.
    void SettingCollider();
    /// Finds the object tagged "FemaleSnakeHolder" and below it the head, "MidSegment", "LastSegment".
    void FindSnakeElement();
    /// The head one cell out along the heading, the two segments 0.3 apart behind it.
    void ReturnPosition();
    /// Gives `obj` the heading's rotation and the start point's position.
    void ReturnObjectPosition(GameObject* obj);
    /// Before a new life: the start point open, the companion back to three pieces on it.
    void ResetCompanion();

    /// Reads `direction` (0 to 3) and `isTurnRight` from the level map.
    void ApplyLevelProperties(const LevelProperties& properties) override;
    /// Makes and places the companion.
    void Start() override;
    /// Closes 0.5 s after the snakes have left.
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;

private:
    static bool IsHead(const GameObject& object);
    float Angle() const;
    Coroutine ShowCoverLater();
    bool isClosing_ = false;
};

} // namespace qt
