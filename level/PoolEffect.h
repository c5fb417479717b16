#pragma once
// A short-lived effect from the scene's object pool, placed at a spot; it goes back to the pool
// after 3 s of real time.

#include "engine/Math.h"

#include <string>

namespace qt {

class GameObject;

struct PoolEffect {
    static constexpr float ReturnDelay = 3;
    /// The effect, or nullptr when the scene has no pool or the pool no such template.
    static GameObject* Place(const std::string& poolName, Vector2 position);
};

} // namespace qt
