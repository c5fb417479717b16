#pragma once
// What every deadly obstacle does to the snake: a life is lost through the level manager.

#include <string>

namespace qt {

struct ObstacleHit {
    /// The level manager's ReduceLife; a scene without one gets an error line naming `who`.
    static void ReduceLife(const std::string& who);
};

} // namespace qt
