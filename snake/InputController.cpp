/*
 * Steers the player's snake from taps and from calls to TurnDirection. Both respect the gap
 * checked by IsGateOpen, and a turn that comes too soon is kept in one of two flags, which Update
 * serves before it reads new touches. IsPlaying decides whether a touch is a turn at all, since
 * the same tap can also start the game, restart a life or leave a tussock.
 */
#include "snake/InputController.h"

#include "core/Common.h"
#include "core/Settings.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "level/PoolEffect.h"
#include "meta/PopupManager.h"
#include "play/GameManager.h"
#include "presentation/SoundManager.h"
#include "snake/MySnake.h"
#include "tutorial/GameManagerTutorial.h"

namespace qt {

void InputController::Start() {
    snake = Ref<MySnake>(GetComponent<MySnake>());
    if (!snake) Debug::LogError("InputController on '" + name() + "': no MySnake on the same object; taps turn nothing");
}

bool InputController::IsGateOpen() const {
    const float now = Time::time();
    // With timePerClick at 0.4, for example, a turn at 10.0 keeps the gate shut until 10.4; an
    // action shuts it in the same way for timePerAction.
    return now - lastClickTime >= timePerClick && now - lastDoActionTime >= timePerAction;
}

void InputController::Turn(bool isRight) {
    if (!snake) return;
    if (isRight)
        snake->TurnRight();
    else
        snake->TurnLeft();
}

void InputController::SnakeTurn() {
    Common* common = Common::ForPlay();
    // The side is read when the turn happens, not when the tap was made, so a waiting tap follows
    // a change of side.
    Turn(!common || common->isTurnRight);
}

void InputController::TurnDirection(bool isRight) {
    if (IsGateOpen()) {
        lastClickTime = Time::time();
        Turn(isRight);
    } else {
        // Only one request is kept: a later call replaces the side of the earlier one.
        isWaitTurnDirection = true;
        isTurnRightNext = isRight;
    }
}

void InputController::Update() {
    Common* common = Common::ForPlay();
    if (!common) return;

    if (isWaitToTurn && !common->isCantMove && IsGateOpen()) {
        lastClickTime = Time::time();
        SnakeTurn();
        isWaitToTurn = false;
    }
    // If the waiting tap above has just turned the snake, the gate is shut again for any gap above
    // zero, so this turn stays for a later frame.
    if (isWaitTurnDirection && !common->isCantMove && IsGateOpen()) {
        lastClickTime = Time::time();
        Turn(isTurnRightNext);
        isWaitTurnDirection = false;
    }

    if (Input::touchCount() == 0 || common->isGamePause) return;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        if (touch.phase != TouchPhase::Began || EventSystem::IsPointerOverGameObject(touch.fingerId)) continue;
        // Leaving the loop drops the other touches of this frame too, so a second finger cannot
        // turn the snake in the frame that starts or restarts the game.
        if (!IsPlaying() || isWaitTurnDirection) break;

        // Without a camera there is no world point under the touch, and nothing to see it by.
        if (Camera* camera = Camera::main())
            PoolEffect::Place(Settings::TapEffectPool, camera->ScreenToWorldPoint(touch.position));

        if (IsGateOpen()) {
            lastClickTime = Time::time();
            SnakeTurn();
        } else {
            isWaitToTurn = true;
        }
    }
}

// Not a plain query: it returns false for a tap that it has used up itself. The order matters, as
// a completed map blocks even the restart, and the start of the game comes before the restart.
bool InputController::IsPlaying() {
    Common* common = Common::ForPlay();
    if (common->isMapCompleted) return false;
    if (!common->isGameStart) {
        common->isGameStart = true;
        PopupManager::Instance()->HideTapToPlay();
        SoundManager::Instance()->PlaySound(SoundID::StartMove, SoundType::Replace);
        return false;
    }
    if (common->isCantMove) {
        if (common->isFreeStyleTutorial) {
            if (GameManagerTutorial* tutorial = GameManagerTutorial::Instance()) tutorial->ResetGame();
        } else if (GameManager* manager = GameManager::Instance())
            manager->ResetGame();
        else
            Debug::LogError("InputController: a restart tap, but there is no GameManager");
        SoundManager::Instance()->PlaySound(SoundID::ButtonChangeScene, SoundType::Replace);
        return false;
    }
    if (common->isGateTurning) return false;
    if (common->isInTussock) {
        common->isInTussock = false;
        return false;
    }
    return true;
}

} // namespace qt
