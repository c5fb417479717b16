#pragma once
// The road through the tutorial scenes: a new player goes Tutorial1 → Tutorial2 → the map; a
// replay from the settings also plays "Tutorial3" (the reverse-food drill) before the map.

#include <string>

namespace qt {

struct TutorialRoad {
    static constexpr const char* Tutorial1 = "Tutorial1";
    static constexpr const char* Tutorial2 = "Tutorial2";
    static constexpr const char* Tutorial3 = "Tutorial3";
    /// Where the road ends when the map scene is missing from this build.
    static constexpr const char* MapStandIn = "Play";

    /// For the settings popups: plays the tutorials again, "Tutorial3" included.
    static void Replay();
    /// The scene after a tutorial's end panel.
    static std::string NextAfter(const std::string& tutorial);
    /// Loads the scene after `tutorial` through the fader; the road's last step records the
    /// opening tutorial complete and saves the record first.
    static void Leave(const std::string& tutorial);
    /// A replay is under way (until the road reaches the map).
    static bool replaying;
};

} // namespace qt
