#pragma once
// The boot scene's starter: half a second after start it loads the first scene after the boot scene.

#include "engine/Behaviour.h"

namespace qt {

class GameMain : public Behaviour {
public:
    static constexpr float BootDelay = 0.5f;
    void Start() override;

private:
    Coroutine LoadFirstScene();
};

} // namespace qt
