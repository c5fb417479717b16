#pragma once
// What food and reverse food share: the head touching one marks it eaten, it shrinks into the
// snake's mouth with its eat effect, the snake shows it ate, grows by a segment and swells; a
// restart puts it back where and as large as it was. Each kind adds its own taste.

#include "engine/Behaviour.h"
#include "engine/Math.h"

#include <string>

namespace qt {

class Common;
class FemaleSnake;
class MySnake;

class FoodPickup : public Behaviour {
public:
    bool isEaten = false;
    /// Taken when the level starts, restored by ResetFood.
    Vector2 originalScale;
    Vector2 originalPos;

    /// The restart: not eaten, scale and position of the level start, active.
    void ResetFood();
    /// The companion's head eats it: the same eat and taste, the companion grows.
    void EatByCompanion(FemaleSnake& companion);

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;

protected:
    /// `pace`: the shrink's interpolation factor, times the engine's fixed step.
    explicit FoodPickup(float pace) : pace_(pace) {}
    /// The eat effect's pool template; empty shows none.
    virtual const std::string& EatEffect() const = 0;
    /// This kind's score, counters and sound, and anything it changes before the snake grows.
    virtual void Taste(Common& common, MySnake* snake) = 0;

private:
    float pace_;
};

} // namespace qt
