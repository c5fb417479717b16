#pragma once
// The one JSON line a headless run prints at its end.

#include <string>

namespace qt {

class World;

struct RunReport {
    /// Scene name, frames and seconds run, and the level's state when the scene has one.
    static std::string Json(World& world);
};

} // namespace qt
