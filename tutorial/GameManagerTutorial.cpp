/*
 * Runs one tutorial scene's cycle of play, death and retry. Start creates the snake and collects
 * the food lists; ReduceLife freezes play, shows a ghost and notes the time; ResetGame then puts
 * the scene back for another try. The two share snakeGhost, lastTimeDie and the run state held in
 * Common.
 */
#include "tutorial/GameManagerTutorial.h"

#include "core/Common.h"
#include "core/Global.h"
#include "core/Settings.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/timescale/Timekeeper.h"
#include "engine/tween/TweenExt.h"
#include "level/FoodPickup.h"
#include "level/ReverseFoodController.h"
#include "meta/PopupManager.h"
#include "presentation/SoundManager.h"
#include "snake/MySnake.h"
#include "snake/ObjectPool.h"
#include "snake/StartPointController.h"
#include "tutorial/TutorialScene3Controller.h"

namespace qt {

namespace {
Ref<GameManagerTutorial>& TheInstance() {
    static Ref<GameManagerTutorial> instance;
    return instance;
}

// Does nothing for a null object or one without an Animator, so callers can pass snakeHead
// unchecked.
void FireTrigger(GameObject* object, const char* trigger) {
    if (Animator* animator = object ? object->GetComponent<Animator>() : nullptr) animator->SetTrigger(trigger);
}

Animator* EndPointCover() {
    GameObject* endPoint = GameObject::FindWithTag(Settings::EndPointTag);
    GameObject* cover = endPoint ? Global::FindChild(endPoint, Settings::EndPointCover) : nullptr;
    return cover ? cover->GetComponent<Animator>() : nullptr;
}
} // namespace

GameManagerTutorial* GameManagerTutorial::Instance() { return TheInstance().get(); }

void GameManagerTutorial::Awake() {
    // The first manager to wake is kept; a later one does not replace it while the reference is
    // set.
    if (!TheInstance()) TheInstance() = Ref<GameManagerTutorial>(this);
}

void GameManagerTutorial::Start() {
    CreateSnake();
    OpenIris();
    foods = Global::FindRefsWithTag(Settings::FoodTag);
    reverseFoods = Global::FindRefsWithTag(Settings::ReverseFoodTag);
    PopupManager::Instance()->ShowTapToPlay();
    SoundManager::Instance()->PlayRandomMusic(SoundManager::GameMusic);
}

void GameManagerTutorial::OnDestroy() {
    // The end panel stops the "Snake" clock and nothing in the scene starts it again.
    if (Timekeeper* keeper = Timekeeper::instance())
        for (const char* key : {"Root", "Snake", "Monster"})
            if (GlobalClock* clock = keeper->Clock(key)) clock->SetLocalTimeScale(1);
}

// The list is a snapshot, so reverse food created after Start is neither tracked nor reset until
// this runs.
void GameManagerTutorial::RefreshReverseFoods() { reverseFoods = Global::FindRefsWithTag(Settings::ReverseFoodTag); }

// Entries that are gone or carry no FoodPickup count as eaten, and an empty list gives true.
bool GameManagerTutorial::AllEaten(const std::vector<Ref<GameObject>>& list) const {
    for (const Ref<GameObject>& food : list) {
        if (!food) continue;
        auto* pickup = food->GetComponent<FoodPickup>();
        if (pickup && !pickup->isEaten) return false;
    }
    return true;
}

void GameManagerTutorial::ReduceLife() {
    Common* common = Common::ForPlay();
    // isCantMove is set below, so a further hit during the same death costs no second life.
    if (!common || common->isCantMove) return;
    if (Camera* camera = Camera::main()) TweenExt::DOShakePosition(camera->transform(), 0.5f, 0.2f, 10, 90);
    PopupManager::Instance()->ShowTapToReturn();
    common->isCantMove = true;
    // At 0 the count stays there, and the rest of the death sequence still plays.
    if (common->life > 0) common->life -= 1;
    ObjectPool* pool = ObjectPool::instance();
    // The ghost is borrowed from the pool and remembered, so that ResetGame can hand it back.
    snakeGhost = pool ? pool->GetObjectForType("DiedSnake", false, -1) : nullptr;
    if (snakeGhost && snakeHead) snakeGhost->transform()->SetPosition(snakeHead->transform()->position());
    FireTrigger(snakeHead, Settings::SnakeDeadTrigger);
    lastTimeDie = Time::time();
    SoundManager::Instance()->PlaySound(SoundID::SnakeDamage, SoundType::Replace);
    SoundManager::Instance()->PlaySound(SoundID::Punch, SoundType::Replace);
}

void GameManagerTutorial::ResetGame() {
    // Ignores taps in the first half second after a death: dying at 10.0 s, a tap at 10.3 s does
    // nothing and one at 10.6 s resets.
    if (Time::time() - lastTimeDie < 0.5f) return;
    Common* common = Common::ForPlay();
    if (!common) return;
    PopupManager::Instance()->ShowTapToPlay();
    if (startPoint) {
        if (GameObject* cover = Global::FindChild(startPoint->gameObject(), Settings::StartPointCover))
            cover->SetActive(false);
        startPoint->ReturnPosition();
    }
    // Only the free-style run of this one scene also resets the end point's cover and the scene's
    // own controller.
    if (common->isFreeStyleTutorial && SceneManager::GetActiveScene().name == TutorialScene3Controller::Scene) {
        if (Animator* cover = EndPointCover()) cover->SetTrigger(Settings::ResetEndPointCoverTrigger);
        if (auto* controller = FindObjectOfType<TutorialScene3Controller>()) controller->ResetTutorial();
    }
    if (ObjectPool* pool = ObjectPool::instance(); pool && snakeGhost) pool->PoolObject(snakeGhost.get());
    // Forgotten once pooled, so a later reset cannot return the same ghost twice.
    snakeGhost = nullptr;
    for (const Ref<GameObject>& food : reverseFoods)
        if (auto* reverse = food ? food->GetComponent<ReverseFoodController>() : nullptr) reverse->ResetFood();
    if (auto* snake = snakeHead ? snakeHead->GetComponent<MySnake>() : nullptr) snake->ResetSnake();
    FireTrigger(snakeHead, Settings::SnakeResetTrigger);
    ResetRunState(*common);
    if (startPoint)
        if (GameObject* effect = Prefabs::Instantiate(resetEffectPref, startPoint->transform()->position(), 0))
            effect->transform()->SetLocalScale(1);
    PopupManager::Instance()->HideTapToReturn();
}

void GameManagerTutorial::OpenEndPointCover() {
    // The flag is set even when no cover is found, so the state does not depend on the animation.
    if (Common* common = Common::ForPlay()) common->isEndPointOpening = true;
    if (Animator* cover = EndPointCover()) cover->SetTrigger(Settings::DestroyEndPointCoverTrigger);
}

} // namespace qt
