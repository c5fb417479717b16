#pragma once
// The player's snake, on its head: the chain of body segments and what happens to the snake as a
// whole — turning, growing and its taper, reset, the head's look for food, the helmet glow, the
// turn-sense indicator, the sprint effect and the hit effects.

#include "snake/SkinEffect.h"

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/render/ParticleSystem.h"

#include <memory>
#include <string>
#include <vector>

namespace qt {

class SnakeSegment;

class MySnake : public Behaviour {
public:
    /// The head's own segment.
    Ref<SnakeSegment> segment;
    /// The helmet: it carries the helmet's star particles, its first child the ring particles.
    Ref<GameObject> snakeHelmet;
    /// The body segments from the head back: "MidSegment", "LastSegment", then every added one.
    std::vector<Ref<GameObject>> childList;
    /// Segments still to be added; the player's snake grows at once, so it stays 0.
    int pendingAddChildCount = 0;
    /// The turn-sense indicator, with an animation controller.
    Ref<GameObject> snakeDirection;
    /// The last object of childList.
    Ref<GameObject> lastChild;
    /// The sprint particles, made by InitSprintEffect.
    Ref<GameObject> sprintEffect;
    /// The holder of head and segments.
    Ref<GameObject> snakeHolder;
    /// The body segment template (prefab name).
    std::string snakeSegmentPref;
    Ref<GameObject> midSegment, lastSegment;
    /// Food is within reach of the head's look.
    bool isNearFood = false;
    /// The sprint effect templates by skin.
    std::shared_ptr<const SkinEffect> skinEffect;
    Ref<ParticleSystem> helmetStarPS, helmetRingPS;

    /// Turns the head a quarter turn clockwise (the body follows) with the turn sound.
    void TurnRight();
    /// Turns the head a quarter turn counter-clockwise with the turn sound.
    void TurnLeft();
    /// Grows the snake by one segment behind its tail.
    void AddChild();
    /// Back to the two built-in segments, for a restart.
    void ResetSnake();
    /// The helmet is used up.
    void DestroyHelmet();
    /// Shows the turn-sense indicator for 2 s.
    void ShowDirection();
    void HideDirection();
    /// Plays the head's eat animation.
    void PlaySnakeEffect();
    /// Hit effects at the head: a wall or rock, water, a monster.
    void AddSmoke();
    void AddWater();
    void AddHit();
    /// Makes the sprint particles of the selected skin at the head.
    void InitSprintEffect();
    void ShowSprintEffect();
    void HideSprintEffect();

    /// Puts the skin on the segments and the tongue, then computes the taper.
    void Start() override;
    /// The head's look for food and the helmet glow.
    void Update() override;
    /// The head meeting its own body costs a life.
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    /// A food or reverse food not yet eaten lies within 0.35 of the head.
    bool IsFoodInSight() const;
    /// Scales each body segment's sprite so that the body tapers to 0.7 at the tail.
    void RecalculateSegment();
    /// Puts the selected skin on the sprites of an object.
    static void SetSkin(GameObject* object);
    /// Switches the emission of every particle system below `root` (nothing when the top one
    /// already is in that state).
    static void SetEmission(GameObject* root, bool on);
};

} // namespace qt
