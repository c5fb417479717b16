#pragma once
// The main menu scene "Play": the play button, the survival mode button and the privacy-policy link.

#include "engine/Behaviour.h"

namespace qt {

class PlayGUIController : public Behaviour {
public:
    /// The first scene of the beginner tutorial.
    static constexpr const char* BeginnerTutorialScene = "Tutorial1";
    /// The play button: to the map once the beginner tutorial is complete, to its first scene
    /// before (to the map too, with a log line, while the game has no tutorial scenes).
    void Play();
    /// The scene of the survival mode.
    static constexpr const char* SurvivalScene = "Survival";
    /// The survival mode button: straight into an endless run.
    void SurvivalBtn();
    /// The privacy-policy link.
    void Pacricy();

    /// Asks for the game's frame rate.
    void Awake() override;
    /// The menu music.
    void Start() override;
};

} // namespace qt
