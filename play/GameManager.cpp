#include "play/GameManager.h"

#include "core/Common.h"
#include "core/GameHelper.h"
#include "core/Global.h"
#include "core/Settings.h"
#include "core/UserData.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/timescale/Timekeeper.h"
#include "engine/tween/TweenExt.h"
#include "engine/tween/Tweens.h"
#include "level/FoodController.h"
#include "level/GateCornerController.h"
#include "level/GateCornerRemoteController.h"
#include "level/MonsterCircleController.h"
#include "level/MonsterController.h"
#include "level/MonsterFishController.h"
#include "level/MonsterRectController.h"
#include "level/ReverseFoodController.h"
#include "level/TeleportController.h"
#include "meta/PopupManager.h"
#include "meta/ReSkinAnimation.h"
#include "platform/Analytics.h"
#include "platform/InsAdEvaluate.h"
#include "play/HudSlot.h"
#include "play/InOutSprite.h"
#include "play/MapManager.h"
#include "play/StatsManager.h"
#include "play/ToolkitManager.h"
#include "presentation/SoundManager.h"
#include "snake/EndPointController.h"
#include "snake/FemaleStartPointController.h"
#include "snake/MySnake.h"
#include "snake/ObjectPool.h"
#include "snake/StartPointController.h"

#include <string_view>

namespace qt {

namespace {
Ref<GameManager>& TheInstance() {
    static Ref<GameManager> instance;
    return instance;
}

/// The animation controller of the child "EndPointCover" of the object tagged "EndPoint".
Animator* EndPointCoverAnimator() {
    GameObject* endPoint = GameObject::FindWithTag(Settings::EndPointTag);
    GameObject* cover = endPoint ? Global::FindChild(endPoint, Settings::EndPointCover) : nullptr;
    return cover ? cover->GetComponent<Animator>() : nullptr;
}

void FireTrigger(GameObject* object, const char* trigger) {
    if (Animator* animator = object ? object->GetComponent<Animator>() : nullptr) animator->SetTrigger(trigger);
}

void Activate(const GameManager&, GameObject& object) { object.SetActive(true); }

template <class T, auto Reset>
void ResetComponent(const GameManager&, GameObject& object) {
    if (T* component = object.GetComponent<T>()) (component->*Reset)();
}

void EmptyStarSlot(const GameManager& manager, GameObject& slot) {
    HudSlot::SetSprite(&slot, manager.starOutlineSprite);
}

void HideFragmentSlot(const GameManager&, GameObject& slot) { HudSlot::SetImageEnabled(&slot, false); }

/// The stars and fragments, in the level and on the HUD.
bool IsStarKind(const char* tag) {
    for (const char* star : {Settings::StarTag, Settings::StarFragmentTag, Settings::StarUITag, Settings::StarFragmentUITag})
        if (std::string_view(tag) == star) return true;
    return false;
}

/// Each kind of resettable level object: a new kind is one row.
const std::pair<const char*, void (*)(const GameManager&, GameObject&)> ResettableKinds[] = {
    {Settings::FoodTag, ResetComponent<FoodController, &FoodController::ResetFood>},
    {Settings::ReverseFoodTag, ResetComponent<ReverseFoodController, &ReverseFoodController::ResetFood>},
    {Settings::StarTag, Activate},
    {Settings::StarFragmentTag, Activate},
    {Settings::RockTag, Activate},
    {Settings::SmallRockTag, Activate},
    {Settings::HelmetTag, Activate},
    {Settings::StarUITag, EmptyStarSlot},
    {Settings::StarFragmentUITag, HideFragmentSlot},
    {Settings::MonsterTag, ResetComponent<MonsterController, &MonsterController::ResetMonster>},
    {Settings::MonsterCircleTag, ResetComponent<MonsterCircleController, &MonsterCircleController::ResetMonster>},
    {Settings::MonsterPathTag, ResetComponent<MonsterRectController, &MonsterRectController::ResetMonster>},
    {Settings::MonsterFishTag, ResetComponent<MonsterFishController, &MonsterFishController::ResetMonster>},
    {Settings::GateCornerTag, ResetComponent<GateCornerController, &GateCornerController::ResetGate>},
    {Settings::GateCornerRemoteTag,
     ResetComponent<GateCornerRemoteController, &GateCornerRemoteController::ResetRemote>},
    {Settings::TeleportA, ResetComponent<TeleportController, &TeleportController::DisableEffect>},
    {Settings::TeleportB, ResetComponent<TeleportController, &TeleportController::DisableEffect>},
};
} // namespace

GameManager* GameManager::Instance() { return TheInstance().get(); }

void GameManager::Awake() {
    if (!TheInstance()) TheInstance() = Ref<GameManager>(this);
}

// --- when the level starts ------------------------------------------------------------------------

void GameManager::Start() {
    // 1. No banner over a level.
    GameHelper::CloseBannerAd();

    // 2. The end point; 3-4. the snake, dressed in the selected skin, placed at the start point.
    GameObject* end = GameObject::FindWithTag(Settings::EndPointTag);
    endPoint = end ? end->GetComponent<EndPointController>() : nullptr;
    if (!endPoint) Debug::LogError("Cannot Find EndPoint Object");
    if (GameObject* female = GameObject::FindWithTag(Settings::FemaleStartPointTag))
        femaleStartPoint = female->GetComponent<FemaleStartPointController>();
    if (GameObject* head = CreateSnake())
        if (auto* snake = head->GetComponent<MySnake>()) snake->InitSprintEffect();

    // 5. The iris opens on the head.
    OpenIris();

    // 6. The level's resettable objects (active ones only).
    resettables.clear();
    for (const auto& [tag, reset] : ResettableKinds) resettables.push_back({tag, reset, Global::FindRefsWithTag(tag)});

    // 7. Tap to play, a level tune, and the report.
    PopupManager::Instance()->ShowTapToPlay();
    SoundManager::Instance()->PlayRandomMusic(SoundManager::GameMusic);
    Analytics::Instance()->LogLevel(MapManager::Instance()->currentLevelPlayed, LogLevelType::Play);
}

GameObject* GameManager::CreateSnake() {
    GameObject* start = GameObject::FindWithTag(Settings::StartPointTag);
    startPoint = start ? start->GetComponent<StartPointController>() : nullptr;
    if (!startPoint) Debug::LogError("Cannot Find StartPoint Object");

    GameObject* holder = Prefabs::Instantiate(snakeHolder, Vector2::zero(), 0);
    GameObject* head = holder ? Global::FindChild(holder, Settings::SnakeHead) : nullptr;
    if (head) {
        if (auto* skin = head->GetComponent<ReSkinAnimation>())
            skin->spriteSheetName = "Skin" + std::to_string(UserData::Instance().SelectedSkinIndex());
    } else {
        Debug::LogError("GameManager: the snake template '" + snakeHolder + "' has no SnakeHead");
    }
    if (startPoint) {
        startPoint->FindSnakeElement();
        startPoint->ReturnPosition();
    }
    if (!snakeHead) snakeHead = GameObject::Find(Settings::SnakeHead);
    return head;
}

void GameManager::OpenIris() {
    Camera* camera = Camera::main();
    if (!camera) {
        Debug::LogWarning("GameManager: no camera, the level opens without the iris");
        return;
    }
    const Vector2 cameraPos = camera->transform()->position();
    GameObject* transition = Prefabs::Instantiate(startTransitionPref, cameraPos, 0);
    auto* iris = transition ? transition->GetComponent<InOutSprite>() : nullptr;
    if (!iris) {
        Debug::LogError("GameManager: the transition template '" + startTransitionPref + "' has no InOutSprite");
        if (transition) Object::Destroy(transition);
        return;
    }
    // Twice the view in each direction, the opening on the head.
    const float h = camera->orthographicSize;
    iris->SetOuterSize({4 * h * camera->aspect(), 4 * h});
    const Vector2 headPos = snakeHead ? snakeHead->transform()->position() : cameraPos;
    iris->SetInnerPosition(headPos - cameraPos);
    iris->SetInnerSize(0.0f);
    Ref<InOutSprite> target(iris);
    auto wholeSteps = Tweens::Float(iris, 0, 2, 0.5f, [target](float v) {
        if (target) target->SetInnerSize(Mathf::Round(v));
    });
    auto widen = Tweens::Float(iris, 2, 8 * h, 2, [target](float v) {
        if (target) target->SetInnerSize(v);
    });
    Ref<GameObject> owner(transition);
    Tweens::Sequence(transition)->Append(wholeSteps)->Append(widen)->OnComplete([owner] {
        if (owner) Object::Destroy(owner.get());
    });
}

// --- every frame --------------------------------------------------------------------------------------

void GameManager::Update() {
    Common* common = Common::ForPlay();
    if (common && !common->isEndPointOpening && common->star > 0) OpenEndPointCover();
}

void GameManager::OpenEndPointCover() {
    if (Common* common = Common::ForPlay()) common->isEndPointOpening = true;
    if (Animator* cover = EndPointCoverAnimator()) cover->SetTrigger(Settings::DestroyEndPointCoverTrigger);
    if (endPoint) endPoint->PlayOpenFX();
}

// --- death ---------------------------------------------------------------------------------------------

void GameManager::FreezeCorners() {
    snakeCornerList = Global::FindRefsWithTag(Settings::SnakeCorner);
    for (const Ref<GameObject>& corner : Global::FindRefsWithTag(Settings::FemaleSnakeCorner)) snakeCornerList.push_back(corner);
    for (const Ref<GameObject>& corner : snakeCornerList)
        if (auto* animator = corner->GetComponent<Animator>()) animator->SetEnabled(false);
}

void GameManager::ReduceLife(GameObject* diedHead) {
    Common* common = Common::ForPlay();
    // 1. A snake dies once.
    if (!common || common->isCantMove) return;
    // 2. The camera shakes.
    if (Camera* camera = Camera::main()) TweenExt::DOShakePosition(camera->transform(), 0.5f, 0.2f, 10, 90);
    // 3. Everything stops.
    common->isCantMove = true;
    // 4. The death is counted in the record.
    UserData& record = UserData::Instance();
    record.SetDied(record.Died() + 1);
    record.Save();
    // 5. Corner pieces freeze.
    FreezeCorners();
    // 6.
    common->life += 1;
    // 7-8. The ghost where the head died, the player's or the companion's.
    ShowGhost(diedHead);
    lastTimeDie = Time::time();
    // 9.
    SoundManager::Instance()->PlaySound(SoundID::SnakeDamage, SoundType::Replace);
    SoundManager::Instance()->PlaySound(SoundID::Punch, SoundType::Replace);
    // 10. An interstitial on every second death of the visit.
    if (dieNum++ % 2 == 1) GameHelper::ShowInterstitialAd();
    // 11.
    PopupManager::Instance()->ShowTapToReturn();
}

void GameManager::ShowGhost(GameObject* diedHead) {
    ObjectPool* pool = ObjectPool::instance();
    snakeGhost = pool ? pool->GetObjectForType("DiedSnake", false, -1) : nullptr;
    if (snakeGhost && diedHead) snakeGhost->transform()->SetPosition(diedHead->transform()->position());
    diedHead_ = Ref<GameObject>(diedHead);
    FireTrigger(diedHead, Settings::SnakeDeadTrigger);
}

void GameManager::HideGhost() {
    if (ObjectPool* pool = ObjectPool::instance(); pool && snakeGhost) pool->PoolObject(snakeGhost.get());
    snakeGhost = nullptr;
    // Only the head that died: a reset trigger left on a living head would cut its next death short.
    FireTrigger(diedHead_.get(), Settings::SnakeResetTrigger);
    diedHead_ = nullptr;
}

// --- restart -------------------------------------------------------------------------------------------

void GameManager::ResetGame() {
    // 1. Taps right after the death are ignored.
    if (Time::time() - lastTimeDie < 0.5f) return;
    Common* common = Common::ForPlay();
    if (!common) return;

    // 2. The chain back to its two built-in segments.
    if (auto* snake = snakeHead ? snakeHead->GetComponent<MySnake>() : nullptr) snake->ResetSnake();

    // 3. The run state of a fresh life. The survival snake keeps the stars and fragments it
    // collected: they stay gone from the level and lit on the HUD, and the end point reopens.
    const bool keepStars = common->isSurvivalSnake;
    const int star = common->star, starfragments = common->starfragments;
    ResetRunState(*common);
    if (keepStars) {
        common->star = star;
        common->starfragments = starfragments;
    }

    // 4.
    PopupManager::Instance()->ShowTapToPlay();

    // 5. Start and end points.
    if (startPoint) {
        if (GameObject* cover = Global::FindChild(startPoint->gameObject(), Settings::StartPointCover))
            cover->SetActive(false);
        startPoint->ReturnPosition();
    }
    if (femaleStartPoint) femaleStartPoint->ResetCompanion();
    if (!common->isFreeStyleTutorial) {
        if (Animator* cover = EndPointCoverAnimator()) cover->SetTrigger(Settings::ResetEndPointCoverTrigger);
        if (endPoint) endPoint->ResetFX();
    }

    // 6. The ghost goes; the head that died looks alive again.
    HideGhost();

    // 7.
    for (const Ref<GameObject>& corner : snakeCornerList)
        if (corner) Object::Destroy(corner.get());

    // 8-10. Every pickup and rock is back, the HUD shows empty star outlines and no fragments,
    // monsters, gates and switches are back at their start; teleports go quiet.
    for (const Resettables& kind : resettables) {
        if (keepStars && IsStarKind(kind.tag)) continue;
        for (const Ref<GameObject>& object : kind.objects)
            if (object) kind.reset(*this, *object);
    }

    // 11. Effects still flying (and a fragment merge on the HUD) go.
    for (GameObject* effect : GameObject::FindGameObjectsWithTag(Settings::StarEffectTag)) Object::Destroy(effect);

    // 12.
    if (ToolkitManager* toolkits = ToolkitManager::Instance()) toolkits->ResetToolkitLife();

    // 13. The reset effect at the start point.
    if (startPoint)
        if (GameObject* effect = Prefabs::Instantiate(resetEffectPref, startPoint->transform()->position(), 0))
            effect->transform()->SetLocalScale(1);

    // 14. Booster overlays pushed out; no immortality.
    for (const char* overlay : {"FreezeEffect", "ImmortalEffect", "SlowEffect"})
        if (GameObject* go = GameObject::Find(overlay)) go->transform()->SetLocalScale(Vector2{2, 2});
    common->isImmortal = false;

    // 15. The snake moves on at once.
    PopupManager::Instance()->HideTapToReturn();
    common->isGameStart = true;
    PopupManager::Instance()->HideTapToPlay();
}

void GameManager::ResetRunState(Common& common) {
    common.isTurnRight = true;
    common.star = common.starfragments = common.score = common.foodEat = 0;
    common.isGameStart = common.isCantMove = common.isSnakeGoOut = common.isHaveHelmet = false;
    common.isTailReachedCorner = common.isFemaleTailReachedCorner = common.isEndPointOpening = false;
    // A life lost in a tussock must not leave the new one held there.
    common.isInTussock = false;
}

// --- completion ----------------------------------------------------------------------------------------

void GameManager::OnMapCompleted() {
    Common* common = Common::ForPlay();
    if (!common) return;
    // 1. An interstitial or the rating offer.
    InsAdEvaluate::Instance()->ShowInsAdOrReview();
    // 2.
    common->isMapCompleted = true;
    FreezeCorners();
    // 3.
    PopupManager::Instance()->OpenPopupFinishLevel();
    // 4. The life bonus.
    common->score += common->life * Settings::LifeScore;
    // 5.
    StatsManager::Instance()->IncreaseEnergy(1);
    // 6. The result goes into the record.
    MapManager::Instance()->FinishLevel(common->score, common->star);
    // 7.
    SoundManager::Instance()->PlaySound(SoundID::WinGame, SoundType::Replace);
}

// --- three fragments become a star -----------------------------------------------------------------

void GameManager::CompileStarFragment() {
    Common* common = Common::ForPlay();
    const int star = common ? common->star : 0;
    const char* fragmentSlots[3] = {Settings::StarFragmentUI1, Settings::StarFragmentUI2, Settings::StarFragmentUI3};
    const char* starSlots[3] = {Settings::StarUI1, Settings::StarUI2, Settings::StarUI3};

    // 1-2. The three fragment slots hide; three icons take their places.
    std::vector<Ref<GameObject>> icons;
    for (const char* name : fragmentSlots) {
        GameObject* slot = GameObject::Find(name);
        if (!slot) continue;
        const Vector2 at = HudSlot::WorldPoint(slot);
        HudSlot::SetImageEnabled(slot, false);
        if (GameObject* icon = Prefabs::Instantiate(starFragmentPref, at, 0)) {
            // Tagged like the flying effects, so that a restart ends the merge with them.
            icon->tag = Settings::StarEffectTag;
            icons.emplace_back(icon);
        }
    }

    // 3. They shake together, then fly together to the star slot of the current count.
    GameObject* starSlot = star >= 1 && star <= 3 ? GameObject::Find(starSlots[star - 1]) : nullptr;
    const Vector2 target = starSlot ? HudSlot::WorldPoint(starSlot) : Vector2::zero();
    // Owned by an icon: when the restart destroys the icons, the merge ends without filling a slot.
    auto sequence = Tweens::Sequence(icons.empty() ? static_cast<Object*>(this) : icons.front().get());
    for (std::size_t i = 0; i < icons.size(); ++i) {
        auto shake = TweenExt::DOShakePosition(icons[i]->transform(), 0.5f, Vector2{0.1f, 0}, 10, 90);
        if (i == 0)
            sequence->Append(shake);
        else
            sequence->Join(shake);
    }
    for (std::size_t i = 0; i < icons.size(); ++i) {
        auto move = TweenExt::DOMove(icons[i]->transform(), target, 0.5f)->SetEase(Ease::OutSine);
        if (i == 0)
            sequence->Append(move);
        else
            sequence->Join(move);
    }

    // 4. The icons go and the star slot fills.
    Ref<GameObject> filled(starSlot);
    std::shared_ptr<Sprite> sprite = starSprite;
    sequence->OnComplete([icons, filled, sprite] {
        for (const Ref<GameObject>& icon : icons)
            if (icon) Object::Destroy(icon.get());
        if (filled) HudSlot::SetSprite(filled.get(), sprite);
    });
}

// --- a control of the level scene ------------------------------------------------------------------

void GameManager::SlowMonster() {
    // The level scene's test control has always logged this, word for word.
    Debug::Log("ABC");
    // Despite its name it works the snake's clock: the control it serves has always done so.
    Timekeeper* keeper = Timekeeper::instance();
    GlobalClock* snake = keeper ? keeper->Clock("Snake") : nullptr;
    if (!snake) return;
    snake->LerpTimeScale(snake->localTimeScale() != 1 ? 1 : 2, 0.5f, true);
}

} // namespace qt
