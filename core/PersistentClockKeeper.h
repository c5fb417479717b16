#pragma once
// Sits on the time-scale keeper's object so the global clocks ("Snake", "Monster") outlive scenes.
// A scene that is left takes its pauses and sprints with it: its clocks go back to scale 1, so
// that a level left from its pause menu does not leave the next scene standing still.

#include "engine/Behaviour.h"

#include <string>
#include <vector>

namespace qt {

class PersistentClockKeeper : public Behaviour {
public:
    /// The clocks set back to scale 1 whenever a scene is unloaded.
    std::vector<std::string> clocks;

    void Awake() override;
    void OnDestroy() override;

private:
    int sceneUnloadedListener_ = 0;
};

} // namespace qt
