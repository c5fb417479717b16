#pragma once
// The switch of a rotating gate: the head stepping on it turns the gate once; it is armed again
// only after the tail has left it, that is after the whole snake has passed over it.

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "level/LevelProperties.h"

#include <string>

namespace qt {

class GateCornerController;

class GateCornerRemoteController : public Behaviour, public LevelPropertyReceiver {
public:
    /// The pool template of the switch's flash.
    static constexpr const char* RemoteEffectPool = "RemoteEffect";

    /// When set, a "RemoteEffect" flashes at the switch as it turns its gate; none shows nothing.
    Ref<GameObject> remoteEffect;
    /// The gate it turns, or none.
    Ref<GateCornerController> gateCorner;
    /// The switch has turned its gate and the snake is still on it.
    bool isTurnGateCorner = false;

    /// The restart: ready to turn its gate again.
    void ResetRemote();

    /// Reads `gateCorner` (the name of a GateCorner object of the map) and `remoteEffect` (false
    /// for no flash) from the level map.
    void ApplyLevelProperties(const LevelProperties& properties) override;
    /// Finds the gate named by the map.
    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;

private:
    /// The name of the gate to find when the switch starts; empty keeps gateCorner as it is.
    std::string gateCornerName_;
};

} // namespace qt
