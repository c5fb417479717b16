/*
 * Turns a named gate when the snake's head enters the switch, and at most once per crossing. Start
 * looks the gate up by the name read from the level map, so the properties must be applied before
 * it. isTurnGateCorner is set on entry and cleared when the tail leaves or on restart.
 */
#include "level/GateCornerRemoteController.h"

#include "core/Settings.h"
#include "engine/Debug.h"
#include "engine/physics/Collider2D.h"
#include "level/GateCornerController.h"
#include "level/PoolEffect.h"
#include "snake/SnakeSegment.h"

namespace qt {

void GateCornerRemoteController::ApplyLevelProperties(const LevelProperties& properties) {
    gateCornerName_ = properties.GetString("gateCorner", gateCornerName_);
    // remoteEffect serves only as an on/off mark; the flash itself comes from the pool by name.
    if (!properties.GetBool("remoteEffect", true)) remoteEffect = nullptr;
}

void GateCornerRemoteController::Start() {
    if (gateCornerName_.empty()) return;
    // The loop does not stop at a match, so among gates sharing the name the last one found is
    // used.
    for (GameObject* gate : GameObject::FindGameObjectsWithTag(Settings::GateCornerTag))
        if (gate->name == gateCornerName_) gateCorner = Ref<GateCornerController>(gate->GetComponent<GateCornerController>());
    if (!gateCorner)
        Debug::LogError("GateCornerRemote '" + name() + "': no GateCorner named '" + gateCornerName_ +
                        "'; the switch turns nothing");
}

void GateCornerRemoteController::OnTriggerEnter2D(Collider2D* other) {
    if (other->gameObject()->name != Settings::SnakeHead || !gateCorner) return;
    // The switch's debug lines are Vietnamese ("in now", "effect here"), kept word for word.
    Debug::Log("Vao roi");
    if (isTurnGateCorner) return;
    Debug::Log("Effect ne");
    if (remoteEffect) PoolEffect::Place(RemoteEffectPool, transform()->position());
    isTurnGateCorner = true;
    gateCorner->RotateGate();
}

void GateCornerRemoteController::OnTriggerExit2D(Collider2D* other) {
    if (!other->gameObject()->CompareTag(Settings::SnakeTail)) return;
    // The tag alone is not enough: the segment must also be flagged as the current tail.
    if (auto* segment = other->GetComponent<SnakeSegment>(); segment && segment->isTail) isTurnGateCorner = false;
}

void GateCornerRemoteController::ResetRemote() { isTurnGateCorner = false; }

} // namespace qt
