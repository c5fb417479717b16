#pragma once
// Scene-change actions bound to buttons of the level scenes.

#include "engine/Behaviour.h"

namespace qt {

class GUIEvent : public Behaviour {
public:
    /// The main menu scene.
    static constexpr const char* MainMenuScene = "Play";

    /// Loads the main menu scene "Play".
    void Replay();
};

} // namespace qt
