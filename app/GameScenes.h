#pragma once
// The game's scene list: build index 0 is the boot scene, 1 the main menu, 2 the map, then the levels.

namespace qt {

class World;

struct GameScenes {
    static constexpr const char* Boot = "Boot";
    static constexpr const char* Play = "Play";

    /// Adds every scene to the world's list, in build order.
    static void Register(World& world);
    /// Makes the time-scale keeper with the "Root", "Snake" and "Monster" clocks if none exists.
    static void EnsureClockKeeper();
    /// Makes the popup layer, the UI scenes, the scene fader and the keyboard's tap, which every
    /// scene has, if they do not exist.
    static void EnsureScreenLayers();
    /// Makes the persistent managers that exist from start-up on, the screen layers among them, those
    /// not made yet. Every scene's set-up calls it, so a scene started directly (--scene Level3) has
    /// them as after the boot scene, and the statistics manager's first frame credits the energy of
    /// the time spent closed.
    static void EnsurePersistentManagers();
    /// The game's application object, which starts the platform kit; every scene after the boot
    /// scene has one.
    static void PlaceAppDelegate();
};

} // namespace qt
