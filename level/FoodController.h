#pragma once
// Food: the head touching it grows the snake by one segment and scores 500. It shrinks into the
// snake's mouth, and comes back when a life is restarted.

#include "level/FoodPickup.h"

namespace qt {

class FoodController : public FoodPickup {
public:
    FoodController() : FoodPickup(2) {}

    /// The eat effect's pool template; empty shows no eat effect.
    std::string foodEffect = "FoodEffect";

protected:
    const std::string& EatEffect() const override { return foodEffect; }
    /// 500 points, the food counters of the life and the record, the sound.
    void Taste(Common& common, MySnake* snake) override;
};

} // namespace qt
