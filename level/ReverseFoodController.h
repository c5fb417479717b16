#pragma once
// Reverse food: like food it grows the snake (and scores 1000), and it flips the sense in which
// taps turn the snake. It comes back when a life is restarted.

#include "engine/Behaviour.h"
#include "engine/Math.h"

#include <string>

namespace qt {

class ReverseFoodController : public Behaviour {
public:
    bool isEaten = false;
    /// Taken when the level starts, restored by ResetFood.
    Vector2 originalPos;
    Vector2 originalScale;
    /// The eat effect's pool template; empty shows no eat effect.
    std::string reverseFoodEffect = "ReverseFoodEffect";

    /// The restart: not eaten, scale and position of the level start, active.
    void ResetFood();

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;
};

} // namespace qt
