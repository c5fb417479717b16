#pragma once
// A food of the survival mode. It lies at a random free spot of the screen; eaten, it grows the
// snake, scores, and moves on to another free spot. Now and then it turns into a reverse food,
// and eating it then swaps the meaning of left and right.

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <optional>

namespace qt {

class SurvivalFoodController : public Behaviour {
public:
    /// Margin in screen pixels kept free at the left and right edges (screen width / 10 when unset).
    float horizontalBound = -1;
    /// Margin in screen pixels kept free at the top and bottom edges (also from the screen's width).
    float verticalBound = -1;
    /// The food is a reverse food now.
    bool isTurnOther = false;
    std::shared_ptr<Sprite> food;
    std::shared_ptr<Sprite> reverse;
    /// Eats left until the food turns into a reverse food.
    int turnRedCount = 0;

    /// Nothing else lies within this many world units of a placed food.
    static constexpr float FreeRadius = 0.5f;
    /// The grid step of the last search for a free spot, in world units.
    static constexpr float ScanStep = 0.1f;

    /// A uniformly drawn point between the margins, in world units.
    Vector2 RandomLocation();
    /// A spot with nothing within FreeRadius: random draws first, then a scan of the whole area;
    /// nothing when the area is full.
    std::optional<Vector2> FreeLocation();
    /// Moves to a free spot; when none is left the survival run is won.
    void MoveToFreeSpot();
    /// A fresh food for a new run.
    void ResetFood();

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    bool IsFree(Vector2 spot) const;
    /// The screen rectangle food may lie in, in screen pixels.
    Rect Area() const;
};

} // namespace qt
