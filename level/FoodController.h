#pragma once
// Food: the head touching it grows the snake by one segment and scores 500. It shrinks into the
// snake's mouth, and comes back when a life is restarted.

#include "engine/Behaviour.h"
#include "engine/Math.h"

#include <string>

namespace qt {

class FoodController : public Behaviour {
public:
    bool isEaten = false;
    /// Taken when the level starts, restored by ResetFood.
    Vector2 originalScale;
    Vector2 originalPos;
    /// The eat effect's pool template; empty shows no eat effect.
    std::string foodEffect = "FoodEffect";

    /// The restart: not eaten, scale and position of the level start, active.
    void ResetFood();

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;
};

} // namespace qt
