#pragma once
// Reverse food: like food it grows the snake (and scores 1000), and it flips the sense in which
// taps turn the snake. It comes back when a life is restarted.

#include "level/FoodPickup.h"

namespace qt {

class ReverseFoodController : public FoodPickup {
public:
    /// Into the mouth twice as fast as food.
    ReverseFoodController() : FoodPickup(4) {}

    /// The eat effect's pool template; empty shows no eat effect.
    std::string reverseFoodEffect = "ReverseFoodEffect";

protected:
    const std::string& EatEffect() const override { return reverseFoodEffect; }
    /// The turning sense flips and is shown; 1000 points, the record's counter, the sound.
    void Taste(Common& common, MySnake* snake) override;
};

} // namespace qt
