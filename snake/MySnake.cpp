/*
 * Keeps the snake's chain and shows its state. Start and AddChild put the selected skin on the
 * segments, and both, like ResetSnake, finish by recomputing the taper, which depends on the
 * chain's length. childList and lastChild must agree with the prevSegment and nextSegment links
 * inside the segments, because turns travel along the links while growth, taper and reset work
 * from the list. Update turns shared play state into animation and particles.
 */
#include "snake/MySnake.h"

#include "core/Common.h"
#include "core/Global.h"
#include "core/Settings.h"
#include "core/UserData.h"
#include "engine/Debug.h"
#include "engine/Prefabs.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/Tweens.h"
#include "level/FoodPickup.h"
#include "level/PoolEffect.h"
#include "meta/ReSkinAnimation.h"
#include "play/GameManager.h"
#include "presentation/SoundManager.h"
#include "snake/InputController.h"
#include "snake/ObjectPool.h"
#include "snake/SnakeSegment.h"
#include "tutorial/GameManagerTutorial.h"

namespace qt {

namespace {
constexpr const char* kDelayDirection = "DelayDirection";

// The sprite is taken to be a segment's first child, so skin and scale go on that child and leave
// the transform that moves and steers the segment alone.
Transform* FirstChild(GameObject* object) {
    return object && object->transform()->childCount() > 0 ? object->transform()->GetChild(0) : nullptr;
}
} // namespace

// Reuses a component that is already there, so a segment coming back from the pool is reskinned
// and does not get a second one. Index 4 gives the sheet name "Skin4".
void MySnake::SetSkin(GameObject* object) {
    if (!object) return;
    auto* skin = object->GetComponent<ReSkinAnimation>();
    if (!skin) skin = object->AddComponent<ReSkinAnimation>();
    skin->spriteSheetName = "Skin" + std::to_string(UserData::Instance().SelectedSkinIndex());
}

void MySnake::Start() {
    if (Transform* sprite = FirstChild(midSegment.get())) SetSkin(sprite->gameObject());
    if (Transform* sprite = FirstChild(lastSegment.get())) SetSkin(sprite->gameObject());
    SetSkin(Global::FindChild(gameObject(), "Toungle"));
    RecalculateSegment();
}

void MySnake::TurnRight() {
    if (segment) segment->OnTurnRight();
    SoundManager::Instance()->PlaySound(SoundID::SnakeTurn, SoundType::Replace);
}

void MySnake::TurnLeft() {
    if (segment) segment->OnTurnLeft();
    SoundManager::Instance()->PlaySound(SoundID::SnakeTurn, SoundType::Replace);
}

void MySnake::AddChild() {
    // 1. A segment from the pool, never returned by itself, in the selected skin.
    ObjectPool* pool = ObjectPool::instance();
    if (!pool) {
        Debug::LogError("MySnake: no ObjectPool in the scene; the snake cannot grow");
        return;
    }
    // False lets the pool make a new copy when none is idle, so growth is not limited by the
    // buffer. -1 means no timed return: the segment stays out until ResetSnake hands it back.
    GameObject* obj = pool->GetObjectForType(Settings::SnakeSegmentPrefPool, false, -1);
    if (!obj) return;
    auto* added = obj->GetComponent<SnakeSegment>();
    if (!added) {
        Debug::LogError("MySnake: the template '" + obj->name + "' has no SnakeSegment");
        pool->PoolObject(obj);
        return;
    }
    if (Transform* sprite = FirstChild(obj)) SetSkin(sprite->gameObject());

    // 2. 0.3 behind the last segment, heading the same way.
    Transform* behind = childList.empty() || !lastChild ? transform() : lastChild->transform();
    // Behind a tail at (2, 1) facing up, the new segment lands at (2, 0.7). An angle that rounds
    // to none of the four headings gives no offset, and the two would lie on top of each other.
    obj->transform()->SetPosition(behind->position() + SnakeSegment::OffsetBehind(behind->angle()));
    obj->transform()->SetAngle(behind->angle());

    // 3. The new tail, linked behind the old one.
    added->isTail = true;
    added->isCanTeleport = true;
    // prevSegment passes turns on towards the tail, nextSegment lets the new segment line up with
    // the one ahead. The old tail must lose isTail, or it too would react to corner pieces.
    if (auto* oldLast = behind->gameObject()->GetComponent<SnakeSegment>()) {
        oldLast->prevSegment = Ref<SnakeSegment>(added);
        added->nextSegment = Ref<SnakeSegment>(oldLast);
        oldLast->isTail = false;
    }

    // 4. In the chain, under the holder, and the body tapers again.
    childList.emplace_back(obj);
    lastChild = Ref<GameObject>(obj);
    if (snakeHolder) obj->transform()->SetParent(snakeHolder->transform(), true);
    RecalculateSegment();
}

void MySnake::RecalculateSegment() {
    const float count = static_cast<float>(childList.size());
    float s = 1;
    for (const Ref<GameObject>& child : childList) {
        const float t = s - 0.3f / count;
        if (Transform* sprite = FirstChild(child.get())) sprite->SetLocalScale(t);
        // A scale at or below 0.7 is not carried on, so a later segment would repeat it instead of
        // shrinking further.
        if (t > 0.7f) s = t;
    }
}

void MySnake::ResetSnake() {
    // 1. The added segments go back to the pool; no turn of the lost life stays in flight.
    ObjectPool* pool = ObjectPool::instance();
    for (const Ref<GameObject>& child : childList) {
        if (!child || child == midSegment || child == lastSegment) continue;
        // Unlinked before it is pooled, so that a reused segment does not start with old
        // neighbours or a turn still waiting in a coroutine.
        if (auto* s = child->GetComponent<SnakeSegment>()) s->ResetSegment();
        if (pool) pool->PoolObject(child.get());
    }
    // 2. "LastSegment" is the tail again.
    SnakeSegment::ResetBuiltIn(gameObject(), midSegment.get(), lastSegment.get());
    childList = {midSegment, lastSegment};
    lastChild = lastSegment;
    pendingAddChildCount = 0;

    // 3. No indicator, no queued tap or turn-tile turn (a tile's turn belongs to the lost life's
    // route, not to the start point), and the taper of two segments.
    HideDirection();
    if (auto* input = GetComponent<InputController>()) input->isWaitToTurn = input->isWaitTurnDirection = false;
    RecalculateSegment();
}

bool MySnake::IsFoodInSight() const {
    // The tags first: the head's own body is always in reach, and needs no shape test.
    const auto tagged = [](const Collider2D& c) {
        return c.gameObject()->CompareTag(Settings::FoodTag) || c.gameObject()->CompareTag(Settings::ReverseFoodTag);
    };
    for (Collider2D* hit : Physics2D::OverlapCircleAll(transform()->position(), 0.35f, -1, tagged))
        if (auto* food = hit->gameObject()->GetComponent<FoodPickup>(); food && !food->isEaten) return true;
    return false;
}

void MySnake::Update() {
    Common* common = Common::ForPlay();
    if (!common) return;

    // While the snake may not move, food counts as out of sight, so the animation flag drops even
    // with food in reach.
    const bool seeFood = IsFoodInSight() && !common->isCantMove;
    if (seeFood != isNearFood) {
        isNearFood = seeFood;
        if (auto* animator = GetComponent<Animator>()) animator->SetBool("SnakeSeeFood", seeFood);
    }

    // The star system's state stands for both systems: the ring is switched along with it and is
    // not compared itself.
    if (helmetStarPS && helmetStarPS->emission.enabled != common->isHaveHelmet) {
        helmetStarPS->emission.enabled = common->isHaveHelmet;
        if (helmetRingPS) helmetRingPS->emission.enabled = common->isHaveHelmet;
    }
}

void MySnake::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag(Settings::SnakeTail)) return;
    Common* common = Common::ForPlay();
    if (common && common->isFreeStyleTutorial) {
        if (GameManagerTutorial* tutorial = GameManagerTutorial::Instance()) tutorial->ReduceLife();
    } else if (GameManager* manager = GameManager::Instance()) {
        manager->ReduceLife();
    } else {
        Debug::LogError("MySnake: the head hit the body, but there is no GameManager");
    }
}

// Clearing the shared flag is enough, as the next Update sees the difference and stops the helmet
// particles.
void MySnake::DestroyHelmet() {
    if (Common* common = Common::ForPlay()) common->isHaveHelmet = false;
}

// A second call restarts the 2 seconds. With calls at 0 s and 1.5 s, the first timer would hide
// the indicator at 2 s if it were not killed; this way it goes at 3.5 s.
void MySnake::ShowDirection() {
    if (!snakeDirection) return;
    snakeDirection->SetActive(true);
    Tweens::Kill(kDelayDirection);
    Common* common = Common::ForPlay();
    if (auto* animator = snakeDirection->GetComponent<Animator>())
        animator->SetTrigger(!common || common->isTurnRight ? "TurnRight" : "TurnLeft");
    Tweens::DelayedCall(snakeDirection.get(), 2, [indicator = snakeDirection] {
        if (indicator) indicator->SetActive(false);
    })->SetId(kDelayDirection);
}

void MySnake::HideDirection() {
    if (snakeDirection) snakeDirection->SetActive(false);
}

void MySnake::PlaySnakeEffect() {
    if (auto* animator = GetComponent<Animator>()) animator->SetTrigger(Settings::SnakeEatTrigger);
}

void MySnake::AddSmoke() { PoolEffect::Place(Settings::SnakeHitWallPool, transform()->position()); }
void MySnake::AddWater() { PoolEffect::Place(Settings::SnakeHitWaterPool, transform()->position()); }
void MySnake::AddHit() { PoolEffect::Place(Settings::SnakeHitMonsterPool, transform()->position()); }

void MySnake::InitSprintEffect() {
    if (!skinEffect || skinEffect->skinEffectList.empty()) {
        Debug::LogError("MySnake: no sprint effects to choose from");
        return;
    }
    const int skin = UserData::Instance().SelectedSkinIndex();
    std::size_t index = 0;
    if (skin == 4 || skin == 6 || skin == 8)
        index = 1;
    else if (skin == 5 || skin == 7)
        index = 2;
    // Entry 0 exists, since an empty list was turned away above. Skin 5 with a list of two asks
    // for index 2 and gets 0.
    if (index >= skinEffect->skinEffectList.size()) {
        Debug::LogError("MySnake: no sprint effect for skin " + std::to_string(skin) + "; using the first");
        index = 0;
    }
    GameObject* effect = Prefabs::Instantiate(skinEffect->skinEffectList[index], transform()->position(), 0);
    if (!effect) return;
    effect->transform()->SetParent(transform(), true);
    // A quarter turn about the x axis turns an emitter that shoots out of the screen into one
    // that shoots backwards along the head; in the plane that is a half turn.
    effect->transform()->SetLocalAngle(180);
    sprintEffect = Ref<GameObject>(effect);
}

// The first system's state is taken for all of them. A null root is accepted, so showing or hiding
// the sprint effect before InitSprintEffect has made it does nothing.
void MySnake::SetEmission(GameObject* root, bool on) {
    if (!root) return;
    const auto systems = root->GetComponentsInChildren<ParticleSystem>(true);
    if (systems.empty() || systems.front()->emission.enabled == on) return;
    for (ParticleSystem* system : systems) system->emission.enabled = on;
}

void MySnake::ShowSprintEffect() { SetEmission(sprintEffect.get(), true); }
void MySnake::HideSprintEffect() { SetEmission(sprintEffect.get(), false); }

} // namespace qt
