#include "level/TeleportController.h"

#include "core/Settings.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "presentation/SoundManager.h"
#include "snake/Heading.h"
#include "snake/InputController.h"
#include "snake/SnakeSegment.h"

namespace qt {

void TeleportController::ApplyLevelProperties(const LevelProperties& properties) {
    const int value = properties.GetInt("direction", static_cast<int>(direction));
    if (Heading::IsValid(value))
        direction = static_cast<TeleportDirection>(value);
    else
        Debug::LogError(properties.where() + ": teleport 'direction' must be 0 to 3, not " + std::to_string(value) +
                        "; keeping " + std::to_string(static_cast<int>(direction)));
    teleportGroup = properties.GetInt("teleportGroup", teleportGroup);
}

void TeleportController::Start() {
    const char* pairTag = nullptr;
    if (gameObject()->CompareTag(Settings::TeleportA))
        pairTag = Settings::TeleportB;
    else if (gameObject()->CompareTag(Settings::TeleportB))
        pairTag = Settings::TeleportA;
    else {
        Debug::LogError("Teleport '" + name() + "' is tagged neither TeleportA nor TeleportB; it has no pair");
        return;
    }
    // If several gates match, the last one found wins.
    for (GameObject* gate : GameObject::FindGameObjectsWithTag(pairTag))
        if (auto* other = gate->GetComponent<TeleportController>(); other && other->teleportGroup == teleportGroup)
            destination = Ref<GameObject>(gate);
    if (!destination)
        Debug::LogError("Teleport '" + name() + "': no " + pairTag + " gate of group " + std::to_string(teleportGroup) +
                        "; the snake passes over it");
}

TeleportController* TeleportController::Destination() const {
    return destination ? destination->GetComponent<TeleportController>() : nullptr;
}

void TeleportController::OnTriggerEnter2D(Collider2D* other) {
    GameObject* entering = other->gameObject();
    PassThrough(*entering);
    // 5. Whether it jumped or not, no tap turn for the next 0.4 s after the head enters.
    if (entering->name == Settings::SnakeHead)
        if (auto* input = entering->GetComponent<InputController>()) input->lastDoActionTime = Time::time();
}

void TeleportController::PassThrough(GameObject& entering) {
    // 1. Only a segment that may teleport now.
    const bool isHead = entering.name == Settings::SnakeHead;
    if (!isHead && !entering.CompareTag(Settings::SnakeTail)) return;
    auto* segment = entering.GetComponent<SnakeSegment>();
    if (!segment || !segment->isCanTeleport) return;
    TeleportController* exit = Destination();
    if (!exit) return;

    if (isHead) {
        // 2. The head opens the way: both gates light up.
        EnableEffect();
        exit->EnableEffect();
        Jump(*segment);
        SoundManager::Instance()->PlaySound(SoundID::Teleport, SoundType::Replace);
    } else {
        // 3. A body segment follows only where the segment ahead of it went.
        if (!segment->nextTeleportDestination) {
            // Short for "no destination"; the exact text is what the logs have always shown.
            Debug::Log("NULL DES");
            return;
        }
        Jump(*segment);
    }
    // 4. Once the tail is through, the gates go quiet.
    if (segment->isTail) {
        DisableEffect();
        exit->DisableEffect();
    }
}

void TeleportController::Jump(SnakeSegment& segment) {
    Transform* moved = segment.transform();
    // 1. The exit heading of the destination gate.
    const float heading = Heading::Angle(static_cast<int>(Destination()->direction));
    if (!Mathf::Approximately(moved->angle(), heading)) moved->SetAngle(heading);
    // 2. Out of the destination gate.
    moved->SetPosition(destination->transform()->position());
    // 3. A body segment closes up behind the one ahead, on the path that one took.
    if (!segment.gameObject()->CompareTag(Settings::SnakeHead)) segment.FollowOutOfTeleport();
    // 4. and 5. No second jump for 0.5 s; the segment behind follows through this pair.
    segment.StartCoroutine(segment.DelayEnableTeleport());
    segment.isCanTeleport = false;
    if (segment.prevSegment) segment.prevSegment->nextTeleportDestination = destination;
}

void TeleportController::SetEmission(bool on) {
    if (!teleportEffect) return;
    if (auto* system = teleportEffect->GetComponent<ParticleSystem>()) system->emission.enabled = on;
    Transform* effect = teleportEffect->transform();
    if (effect->childCount() > 0)
        if (auto* system = effect->GetChild(0)->gameObject()->GetComponent<ParticleSystem>())
            system->emission.enabled = on;
}

void TeleportController::EnableEffect() { SetEmission(true); }

void TeleportController::DisableEffect() { SetEmission(false); }

} // namespace qt
