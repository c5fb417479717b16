#pragma once
// Scene-change actions bound to buttons of the level scenes.

#include "engine/Behaviour.h"
#include "presentation/FadePanel.h"

namespace qt {

class GUIEvent : public Behaviour {
public:
    /// The main menu scene.
    static constexpr const char* MainMenuScene = FadePanel::MainMenuScene;

    /// Loads the main menu scene "Play" through the fade panel.
    void Replay();
};

} // namespace qt
