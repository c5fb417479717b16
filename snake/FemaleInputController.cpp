/*
 * Turns touches into turns of the companion snake, with a least gap between them. Update first
 * carries out a waiting tap, then passes the first touch through IsPlaying; a tap that gets
 * through turns the companion at once if IsGateOpen allows it, and otherwise sets the single
 * waiting flag. Without a FemaleSnake found in Start, no tap turns anything.
 */
#include "snake/FemaleInputController.h"

#include "core/Common.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"
#include "snake/FemaleSnake.h"

namespace qt {

void FemaleInputController::Start() {
    snake = Ref<FemaleSnake>(GetComponent<FemaleSnake>());
    if (!snake) Debug::LogError("FemaleInputController on '" + name() + "': no FemaleSnake on the same object");
}

void FemaleInputController::ClearWaitingTap() {
    isWaitToTurn = false;
    resetFrame_ = Time::frameCount();
}

bool FemaleInputController::IsGateOpen() const {
    const float now = Time::time();
    return now - lastClickTime >= timePerClick && now - lastDoActionTime >= timePerAction;
}

void FemaleInputController::Turn() {
    if (!snake) return;
    if (snake->isTurnRight)
        snake->TurnRight();
    else
        snake->TurnLeft();
}

void FemaleInputController::Update() {
    Common* common = Common::ForPlay();
    if (!common) return;
    // 1. The waiting tap.
    if (isWaitToTurn && !common->isCantMove && IsGateOpen()) {
        lastClickTime = Time::time();
        Turn();
        // Cleared before the touch below is read, so a new touch in this same frame can become the
        // next waiting tap.
        isWaitToTurn = false;
    }
    // 2. The first touch, in its first frame, not on a control.
    if (Input::touchCount() == 0) return;
    const Touch touch = Input::GetTouch(0);
    // IsPlaying stands last because it has a side effect: a touch on a control must not wake the
    // companion.
    if (touch.phase != TouchPhase::Began || EventSystem::IsPointerOverGameObject(touch.fingerId) || !IsPlaying()) return;
    // 3. Now, or once the gap has passed.
    if (IsGateOpen()) {
        lastClickTime = Time::time();
        Turn();
    } else {
        isWaitToTurn = true;
    }
}

bool FemaleInputController::IsPlaying() {
    Common* common = Common::ForPlay();
    if (common->isMapCompleted) return false;
    if (!snake) return false;
    if (!snake->isStart) {
        snake->isStart = true;
        return false;
    }
    // The frame test catches the restarting tap when ResetSnake has already run in this frame and
    // isCantMove may no longer block it.
    if (common->isCantMove || Time::frameCount() == resetFrame_) return false;
    // The player's steering leaves the tussock flag to the player's input, which this tap releases.
    return !common->isGamePause && !common->isGateTurning && !common->isInTussock;
}

} // namespace qt
