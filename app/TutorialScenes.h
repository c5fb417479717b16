#pragma once
// The three tutorial scenes: small one-screen levels with their prompt zones and panels.

namespace qt {

class World;

struct TutorialScenes {
    /// Adds "Tutorial1", "Tutorial2" and "Tutorial3".
    static void Register(World& world);
};

} // namespace qt
