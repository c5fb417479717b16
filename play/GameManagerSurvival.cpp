/*
 * Runs one survival round after another: it builds the snake, shows the score, ends the run on a
 * hit or a full board and prepares the next. ReduceLife and OnBoardFull both lead into EndRun,
 * which stops play, keeps the best score and hands the result to onRunEnded. ResetGame then undoes
 * that state and reuses the same snake. The isCantMove flag in Common and runOver_ let a run end
 * just once until ResetGame clears them.
 */
#include "play/GameManagerSurvival.h"

#include "core/Common.h"
#include "core/Global.h"
#include "core/Settings.h"
#include "core/UserData.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Prefabs.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenExt.h"
#include "engine/ui/Text.h"
#include "meta/PopupManager.h"
#include "meta/ReSkinAnimation.h"
#include "play/SurvivalFoodController.h"
#include "presentation/SoundManager.h"
#include "snake/MySnake.h"
#include "snake/SnakeSegment.h"

#include <algorithm>

namespace qt {

GameManagerSurvival* GameManagerSurvival::Instance() {
    // The cast gives nullptr both when there is no manager and when the scene's manager is of
    // another mode.
    return dynamic_cast<GameManagerSurvival*>(GameManager::Instance());
}

int GameManagerSurvival::BestScore() { return PlayerPrefs::GetInt(BestScoreKey, 0); }

// --- building the snake ---------------------------------------------------------------------------

void GameManagerSurvival::Start() {
    // 1. The snake template at the origin, in the selected skin.
    GameObject* holder = Prefabs::Instantiate(snakeHolder, Vector2::zero(), 0);
    // 2. Its parts by name.
    if (!snakeHead && holder) {
        snakeHead = Global::FindChild(holder, Settings::SnakeHead);
        midSegment = Global::FindChild(holder, Settings::SnakeMidSegment);
        lastSegment = Global::FindChild(holder, Settings::SnakeLastSegment);
    }
    // PlaceSnake dereferences all three pieces, so an incomplete template stops here, before the
    // prompt and the music.
    if (!snakeHead || !midSegment || !lastSegment) {
        Debug::LogError("GameManagerSurvival: the snake template '" + snakeHolder + "' lacks its head or segments");
        return;
    }
    if (auto* skin = snakeHead->GetComponent<ReSkinAnimation>())
        skin->spriteSheetName = "Skin" + std::to_string(UserData::Instance().SelectedSkinIndex());
    if (auto* snake = snakeHead->GetComponent<MySnake>()) snake->InitSprintEffect();
    // 3-4. Placed in the middle, facing up.
    PlaceSnake();
    // 5.
    PopupManager::Instance()->ShowTapToPlay();
    SoundManager::Instance()->PlayRandomMusic(SoundManager::GameMusic);
}

void GameManagerSurvival::PlaceSnake() {
    Transform* head = snakeHead->transform();
    // The angle is set first because up() follows it: with a spacing of 0.3, a head facing up
    // lands at (0, 0.3).
    head->SetLocalAngle(static_cast<float>(Settings::Direction::Up));
    head->SetLocalPosition(head->up() * Settings::SnakeComponentSpace);
    SnakeSegment::LineUpBehind(head, {midSegment.get(), lastSegment.get()});
}

void GameManagerSurvival::Update() {
    Common* common = Common::ForPlay();
    // shownScore_ starts at -1, so even a score of 0 is drawn once; after that the text is rebuilt
    // only when the score changes.
    if (!common || !scoreText || common->score == shownScore_) return;
    shownScore_ = common->score;
    scoreText->text = "得分 " + std::to_string(shownScore_);
}

// --- the end of a run --------------------------------------------------------------------------------

void GameManagerSurvival::StopCornerAnim() {
    // This is the class's own snakeCornerList, which hides the GameManager member of the same
    // name; ResetGame below destroys the pieces it holds.
    snakeCornerList.clear();
    for (GameObject* corner : GameObject::FindGameObjectsWithTag(Settings::SnakeCorner)) {
        snakeCornerList.emplace_back(corner);
        if (auto* animator = corner->GetComponent<Animator>()) animator->SetEnabled(false);
    }
}

void GameManagerSurvival::ReduceLife(GameObject* diedHead) {
    Common* common = Common::ForPlay();
    if (!common || common->isCantMove) return;
    if (Camera* camera = Camera::main()) TweenExt::DOShakePosition(camera->transform(), 0.5f, 0.2f, 10, 90);
    ShowGhost(diedHead);
    SoundManager::Instance()->PlaySound(SoundID::SnakeDamage, SoundType::Replace);
    EndRun(false);
}

void GameManagerSurvival::OnBoardFull() {
    // A full board reported after a hit, or by a second food, finds isCantMove set and changes
    // nothing.
    if (Common* common = Common::ForPlay(); common && !common->isCantMove) {
        SoundManager::Instance()->PlaySound(SoundID::WinGame, SoundType::Replace);
        EndRun(true);
    }
}

void GameManagerSurvival::EndRun(bool won) {
    Common* common = Common::ForPlay();
    if (!common || runOver_) return;
    runOver_ = true;
    common->isCantMove = true;
    common->isMapCompleted = won;
    lastTimeDie = Time::time();
    StopCornerAnim();
    // Only the best score is kept: a run leaves nothing else in the record or on the server.
    const int best = std::max(BestScore(), common->score);
    // With 40 stored, a run of 55 writes 55, while a run of 40 or less leaves the store untouched.
    if (best != BestScore()) {
        PlayerPrefs::SetInt(BestScoreKey, best);
        PlayerPrefs::Save();
    }
    if (onRunEnded) onRunEnded(common->score, best, won);
}

// --- a new run -----------------------------------------------------------------------------------------

void GameManagerSurvival::ResetGame() {
    // Unlike the base restart, this one leaves isGameStart false and the tap-to-play prompt
    // showing.
    Common* common = Common::ForPlay();
    if (!common) return;
    PopupManager::Instance()->ShowTapToPlay();
    for (const Ref<GameObject>& corner : snakeCornerList)
        if (corner) Object::Destroy(corner.get());
    snakeCornerList.clear();
    if (auto* snake = snakeHead ? snakeHead->GetComponent<MySnake>() : nullptr) snake->ResetSnake();
    common->isTurnRight = true;
    common->star = 0;
    common->score = 0;
    common->isGameStart = common->isCantMove = common->isSnakeGoOut = common->isHaveHelmet = false;
    common->isTailReachedCorner = common->isEndPointOpening = false;
    common->isMapCompleted = false;

    // The replay: the snake back in the middle, the ghost gone, every food at a fresh spot.
    if (snakeHead && midSegment && lastSegment) PlaceSnake();
    HideGhost();
    runOver_ = false;
    // Foods come last, with the snake back in place and both isCantMove and runOver_ cleared: an
    // OnBoardFull call made before that would be ignored.
    for (SurvivalFoodController* food : FindObjectsOfType<SurvivalFoodController>()) food->ResetFood();
}

} // namespace qt
