#pragma once
// The small effect that a collected star or fragment sends to its HUD slot (StarEffect and
// StarFragmentEffect behave alike and differ in the slots and the arrival). It rises one unit and
// shrinks, spins (its animation "RotateStar"), flies to the world point under its slot and then
// destroys itself. Progress is counted in frames: each frame adds one fixed step.

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace qt {

class GameObject;

class HudFlightEffect : public Behaviour {
public:
    /// The slot it flies to, 1 to 3; any other value flies to the world origin and fills no slot.
    int starIndex = 0;
    /// The three slots, found by name when not set.
    Ref<GameObject> star1, star2, star3;
    /// The world target.
    Vector2 _endPoint;
    float timeToDance = 2;
    float timeToMove = 2;

    /// Starts the flight to the slot; called when the "RotateStar" animation ends.
    void MoveStar();

    /// Calls MoveStar at the end of the animation's "RotateStar" state.
    void Awake() override;
    /// Finds the slots and the target, and starts the rise.
    void Start() override;

protected:
    /// The name of slot 1, 2 or 3.
    virtual const char* SlotName(int index) const = 0;
    /// The effect has reached its slot (1 to 3).
    virtual void Arrive(GameObject* slot) = 0;

private:
    /// The slot of starIndex, or nullptr outside 1 to 3.
    GameObject* Slot() const;
    Coroutine Rise();
    Coroutine Fly();
    void RefreshTarget();
};

} // namespace qt
