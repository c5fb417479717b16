#pragma once
// The companion snake, on its head: a second chain of segments with its own start point that
// every tap turns as well, always to its own side. It moves with the player's snake (the same
// segment behaviour and run state), eats plain food and grows, and it costs the player a life
// when it runs into anything that would kill the player's head: a wall, water, a mountain, a
// rock (it never holds a helmet), a monster, a snake's body or the other head. Stars, fragments,
// helmets, reverse food, the end point and the transports are the player's and let it pass.

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

#include <string>
#include <vector>

namespace qt {

class SnakeSegment;

class FemaleSnake : public Behaviour {
public:
    /// The name of the companion's head; "SnakeHead" stays the player's, which every pickup,
    /// obstacle and start point looks for.
    static constexpr const char* HeadName = "FemaleSnakeHead";
    /// The skin the companion wears, and the one it wears while the player has chosen that one.
    static constexpr int Skin = 3;
    static constexpr int SkinOnClash = 6;

    /// The head's own segment.
    Ref<SnakeSegment> segment;
    /// The body segments from the head back: "MidSegment", "LastSegment", then every added one.
    std::vector<Ref<GameObject>> childList;
    /// Segments still to be added once the tail has passed a corner.
    int pendingAddChildCount = 0;
    Ref<GameObject> lastChild;
    /// Parent of new segments.
    Ref<GameObject> snakeHolder;
    /// Templates (prefab names) of the corner pieces laid at a right and a left turn, and of a body segment.
    std::string snakeCornerPref = "FemaleSnakeCorner";
    std::string snakeCornerFlipPref = "FemaleSnakeCornerFlip";
    std::string snakeSegmentPref = "SnakeSegment";
    Ref<GameObject> midSegment, lastSegment;
    /// Uneaten food lies next to the head.
    bool isNearFood = false;
    /// The companion has seen its first tap.
    bool isStart = false;
    /// The side every tap turns it to: true right, false left.
    bool isTurnRight = true;
    /// Where the head made its last turn.
    Vector2 turnPos;

    /// The skin sheet of the companion: never the one the player wears.
    static std::string SkinSheet();

    /// A corner piece where the head is, then a quarter turn clockwise that the body follows.
    void TurnRight();
    /// The same, counter-clockwise.
    void TurnLeft();
    /// One more segment behind the tail (later, while the tail is passing a corner).
    void AddChild();
    /// Back to the two built-in segments; the waiting tap is dropped.
    void ResetSnake();
    /// The head's eat animation.
    void PlaySnakeEffect();
    /// Hit effects at the head: a wall, rock or mountain; water; a monster.
    void AddSmoke();
    void AddWater();
    void AddHit();

    /// Dresses the segments in the companion's skin.
    void Start() override;
    /// Pending segments, and the head's look for food.
    void Update() override;
    /// Food is eaten; anything deadly costs the player a life.
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    void Turn(bool right);
    bool IsFoodInSight() const;
    /// What hit the head, and its effect: a life is lost unless it is harmless to the companion.
    void Hit(GameObject& other);
};

} // namespace qt
