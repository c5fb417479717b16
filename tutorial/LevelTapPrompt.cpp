/*
 * Pauses the game when the snake's head enters the zone and lifts the pause at the next fresh tap
 * outside the interface. isEnable links the two halves: the trigger sets it and Update clears it.
 * Entering again repeats the prompt for as long as WasPlayedTutorial is false.
 */
#include "tutorial/LevelTapPrompt.h"

#include "core/Common.h"
#include "core/Settings.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/EventSystem.h"

namespace qt {

void LevelTapPrompt::Start() { LevelLesson::Prepare(lesson_, false); }

void LevelTapPrompt::OnTriggerEnter2D(Collider2D* other) {
    if (other->gameObject()->name != Settings::SnakeHead || isEnable) return;
    if (UserData::Instance().WasPlayedTutorial()) return;
    if (Common* common = Common::ForPlay()) common->isGamePause = true;
    if (tutorial) tutorial->SetActive(true);
    isEnable = true;
}

void LevelTapPrompt::Update() {
    if (!isEnable || Input::touchCount() == 0) return;
    const Touch touch = Input::GetTouch(0);
    // Only a touch that begins now counts, so a finger already held down on entry does not dismiss
    // the panel at once.
    if (touch.phase != TouchPhase::Began || EventSystem::IsPointerOverGameObject(touch.fingerId)) return;
    if (Common* common = Common::ForPlay()) common->isGamePause = false;
    if (tutorial) tutorial->SetActive(false);
    isEnable = false;
}

} // namespace qt
