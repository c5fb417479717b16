/*
 * Carries a tutorial scene from its start flags to its exit. Update polls the virtual GoalMet and
 * opens the end point when it holds; OpenEndTutorial then stops the snake and shows the end panel,
 * whose two buttons load the next scene or this one again.
 */
#include "tutorial/TutorialSceneController.h"

#include "core/Common.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/timescale/Timekeeper.h"
#include "presentation/FadePanel.h"
#include "tutorial/GameManagerTutorial.h"
#include "tutorial/TutorialPanel.h"
#include "tutorial/TutorialRoad.h"

namespace qt {

GameManagerTutorial* TutorialSceneController::Manager() const {
    // An assigned manager wins over the shared instance; the result can still be null, so callers
    // test it.
    return gameManager ? gameManager.get() : GameManagerTutorial::Instance();
}

void TutorialSceneController::Start() {
    btnClicked = false;
    if (Common* common = Common::ForPlay()) {
        common->isFreeStyleTutorial = true;
        common->isSurvivalSnake = true;
    }
    UserData::Instance().SetWasPlayedTutorial(true);
}

bool TutorialSceneController::GoalMet() const {
    GameManagerTutorial* manager = Manager();
    return manager && manager->AllEaten(manager->foods);
}

void TutorialSceneController::Update() {
    Common* common = Common::ForPlay();
    // The opening flag is tested before GoalMet, so the foods are not checked again while the end
    // point is open.
    if (!common || common->isEndPointOpening || !GoalMet()) return;
    if (goalHint) goalHint->SetActive(true);
    if (arrow) arrow->SetActive(true);
    if (GameManagerTutorial* manager = Manager()) manager->OpenEndPointCover();
}

void TutorialSceneController::OpenEndTutorial() {
    if (Common* common = Common::ForPlay()) common->isGamePause = true;
    if (Timekeeper* keeper = Timekeeper::instance())
        if (GlobalClock* snake = keeper->Clock("Snake")) snake->SetLocalTimeScale(0);
    if (goalHint) goalHint->SetActive(false);
    if (arrow) arrow->SetActive(false);
    TutorialPanel::Show(endPanel.get(), TutorialPanel::FadeableChild(endPanel.get(), "BG"), 0.85f);
}

void TutorialSceneController::NextScene() {
    // Both buttons share this flag, so pressing one also blocks the other while the scene loads.
    if (btnClicked) return;
    btnClicked = true;
    TutorialRoad::Leave(SceneManager::GetActiveScene().name);
}

void TutorialSceneController::PlayAgain() {
    if (btnClicked) return;
    btnClicked = true;
    // Reloads the scene without going through TutorialRoad, so a replay under way stays under way.
    FadePanel::Instance()->LoadLevel(SceneManager::GetActiveScene().name);
}

} // namespace qt
