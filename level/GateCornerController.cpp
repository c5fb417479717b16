/*
 * Swings a gate between two angles and holds play while it moves. RotateGate pauses, pans the
 * camera if the map is wider than one screen, swings, and resumes through a chain of tween
 * callbacks. Start must have run first, because it works out the two angles from the starting
 * rotation and the level properties. Callbacks hold the gate by Ref and check it, as the gate may
 * be gone when a tween ends.
 */
#include "level/GateCornerController.h"

#include "core/Common.h"
#include "core/Settings.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/timescale/Timekeeper.h"
#include "engine/tween/TweenExt.h"
#include "engine/tween/Tweens.h"
#include "level/PoolEffect.h"
#include "play/CameraController.h"
#include "presentation/SoundManager.h"

namespace qt {

void GateCornerController::ApplyLevelProperties(const LevelProperties& properties) {
    // The current value is the default, so a map without the property changes nothing; a bad value
    // is logged and the old one stays.
    const int amount = properties.GetInt("rotateAmount", static_cast<int>(rotateAmount));
    if (amount == 90 || amount == 180)
        rotateAmount = static_cast<GateRotate>(amount);
    else
        Debug::LogError(properties.where() + ": gate 'rotateAmount' must be 90 or 180, not " + std::to_string(amount));
    const int sense = properties.GetInt("rotateDirection", static_cast<int>(rotateDirection));
    if (sense == 1 || sense == -1)
        rotateDirection = static_cast<RotateDirection>(sense);
    else
        Debug::LogError(properties.where() + ": gate 'rotateDirection' must be 1 (Left) or -1 (Right), not " +
                        std::to_string(sense));
}

void GateCornerController::Start() {
    originalRotation = transform()->angle();
    // Amount times sign gives the turn: 90 with Right (-1) is -90, so a gate starting at 120 goes
    // to 30.
    destinationRotation = Mathf::NormalizeAngle(originalRotation + static_cast<float>(static_cast<int>(rotateAmount) *
                                                                                      static_cast<int>(rotateDirection)));
    nextRotation = destinationRotation;
}

void GateCornerController::PausePlay(bool pause) {
    // Recorded first, so OnDestroy can tell whether a pause is still to be undone.
    isPausingPlay_ = pause;
    if (Common* common = Common::ForPlay()) {
        common->isGamePause = pause;
        common->isGateTurning = pause;
    }
    GlobalClock* root = Timekeeper::instance() ? Timekeeper::instance()->Clock("Root") : nullptr;
    if (root)
        root->SetLocalTimeScale(pause ? 0 : 1);
    else
        Debug::LogError("GateCorner: no \"Root\" clock; the snake and monsters are not held while the gate turns");
}

void GateCornerController::ShowGateEffect() {
    PoolEffect::Place(Settings::SmokeGateEffectPool, transform()->position());
    SoundManager::Instance()->PlaySound(SoundID::GateOpen, SoundType::Replace);
}

void GateCornerController::Swing(std::function<void()> then) {
    TweenExt::DORotate(transform(), nextRotation, RotateDuration)
        ->SetEase(Ease::OutSine)
        ->OnComplete([self = Ref<GateCornerController>(this), then = std::move(then)] {
            if (!self) return;
            self->isCantRotate = false;
            // With positions 0 and 90, the first swing ends at 90 and sets the next target to 0;
            // the second does the reverse. The exact float comparison works because nextRotation
            // is always a copy of one of the two.
            self->nextRotation =
                self->nextRotation == self->destinationRotation ? self->originalRotation : self->destinationRotation;
            then();
        });
}

void GateCornerController::RotateGate() {
    // 1. One swing at a time.
    if (isCantRotate) return;
    isCantRotate = true;
    // 2. Snake and monsters stop.
    PausePlay(true);

    Camera* camera = Camera::main();
    CameraController* view = camera ? camera->GetComponent<CameraController>() : nullptr;
    if (view && view->numMap > 1) {
        // 3. Pan to the gate, show it swing, pan back, play on.
        Ref<Transform> eye(camera->transform());
        // Read before the pan moves the camera, so that the way back ends where it began.
        const float returnX = eye->position().x;
        // Keeps the camera within its bounds: with bounds 0 and 10, a gate at 12 is viewed from
        // 10.
        const float gateX = Mathf::Clamp(transform()->position().x, view->leftBound, view->rightBound);
        TweenExt::DOMoveX(eye.get(), gateX, PanDuration)
            ->SetEase(Ease::OutSine)
            ->OnComplete([self = Ref<GateCornerController>(this), eye, returnX] {
                if (!self) return;
                self->ShowGateEffect();
                Debug::Log("Show Gate Effect");
                self->Swing([self, eye, returnX] {
                    // With the camera gone there is no pan back to wait for, so play resumes at
                    // once.
                    if (!eye) return self->PausePlay(false);
                    TweenExt::DOMoveX(eye.get(), returnX, PanDuration)->SetEase(Ease::OutSine)->OnComplete([self] {
                        if (self) self->PausePlay(false);
                    });
                });
            });
    } else {
        // 4. The gate is on screen: swing at once.
        ShowGateEffect();
        // Swing has already checked the gate before it calls this, so self is set here.
        Swing([self = Ref<GateCornerController>(this)] { self->PausePlay(false); });
    }
}

void GateCornerController::ResetGate() {
    // A swing still running would otherwise keep turning the gate away from the restored angle.
    Tweens::Kill(transform());
    transform()->SetAngle(originalRotation);
    isCantRotate = false;
    nextRotation = destinationRotation;
}

void GateCornerController::OnDestroy() {
    // The tween callbacks do nothing once the gate is gone, so the resume has to happen here.
    if (isPausingPlay_) PausePlay(false);
}

} // namespace qt
