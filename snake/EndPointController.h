#pragma once
// The exit of a level. It accepts the head only when a star is held in this life and the head is
// moving straight into its mouth; any other touch costs a life. Its trigger box is wide while no
// star is held and a narrow slot once one is. The cover child "EndPointCover" and the two effects
// are opened and closed by the level manager.

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "level/LevelProperties.h"

namespace qt {

class BoxCollider2D;
class GameObject;

/// The side on which the end point's mouth opens.
enum class EndPointDirection { Left = 0, Right = 1, Top = 2, Down = 3 };

class EndPointController : public Behaviour, public LevelPropertyReceiver {
public:
    EndPointDirection direction = EndPointDirection::Right;
    /// The snake's head (found by name "SnakeHead" when not set).
    Ref<GameObject> _snake;
    /// Shown while the end point is closed, and while it is open.
    Ref<GameObject> closeFx, openFx;
    /// The head is currently heading into the mouth.
    bool isSnakeRightDirection = false;

    /// Updates isSnakeRightDirection: the head's rotation is 180 degrees from the mouth's heading.
    void CheckDirection(GameObject* head);
    /// Step 2 of every frame, shared with the tutorial's end point: the box trigger of
    /// `endPoint`'s object by the stars held in this life. `trigger` keeps the box once found, so
    /// that the frame does not search the object's components for it.
    static void FitTrigger(Behaviour& endPoint, Ref<BoxCollider2D>& trigger);
    /// Hides closeFx, shows openFx.
    void PlayOpenFX();
    /// Shows closeFx, hides openFx.
    void ResetFX();

    /// Reads `direction` (0 to 3) from the level map.
    void ApplyLevelProperties(const LevelProperties& properties) override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    Ref<BoxCollider2D> trigger_;
};

} // namespace qt
