/*
 * Runs the companion's head: it turns, grows, looks for food and reacts to contacts. A turn lays a
 * corner piece and is handed to the head's SnakeSegment, which the linked body segments follow.
 * Growth goes through AddChild, which only counts the request while the tail passes a corner;
 * Update adds the counted segments later. Contacts go from OnTriggerEnter2D either to the food or
 * to Hit, which picks an effect and asks the GameManager to take a life. The flags in Common that
 * hold back growth and hits are shared with the rest of the game.
 */
#include "snake/FemaleSnake.h"

#include "core/Common.h"
#include "core/Global.h"
#include "core/Settings.h"
#include "core/UserData.h"
#include "engine/Debug.h"
#include "engine/Prefabs.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "level/FoodController.h"
#include "level/MonsterCircleController.h"
#include "level/MonsterController.h"
#include "level/MountainController.h"
#include "level/PathFollowingMonster.h"
#include "level/PoolEffect.h"
#include "level/ReverseFoodController.h"
#include "level/RockController.h"
#include "level/WallController.h"
#include "meta/ReSkinAnimation.h"
#include "play/GameManager.h"
#include "play/MapManager.h"
#include "presentation/SoundManager.h"
#include "snake/FemaleInputController.h"
#include "snake/SnakeSegment.h"

namespace qt {

namespace {
/// Dresses an object's sprites (a segment's first child holds them) in the companion's skin.
void Dress(GameObject* object) {
    // Callers pass results that can be null, such as a missing "Toungle" child or a template that
    // made nothing.
    if (!object) return;
    GameObject* sprites = object->transform()->childCount() > 0 ? object->transform()->GetChild(0)->gameObject() : object;
    auto* skin = sprites->GetComponent<ReSkinAnimation>();
    // The component is added where it is missing, so corner pieces and new segments need none in
    // their templates.
    if (!skin) skin = sprites->AddComponent<ReSkinAnimation>();
    skin->spriteSheetName = FemaleSnake::SkinSheet();
}
} // namespace

std::string FemaleSnake::SkinSheet() {
    const int chosen = UserData::Instance().SelectedSkinIndex();
    // With the player on skin 3 this gives "Skin6"; with another choice it gives "Skin3".
    return "Skin" + std::to_string(chosen == Skin ? SkinOnClash : Skin);
}

void FemaleSnake::Start() {
    // The head's sheet goes straight to the component on the head itself, because Dress would go
    // to its first child instead.
    if (auto* skin = GetComponent<ReSkinAnimation>()) skin->spriteSheetName = SkinSheet();
    Dress(Global::FindChild(gameObject(), "Toungle"));
    Dress(midSegment.get());
    Dress(lastSegment.get());
}

// --- turning ----------------------------------------------------------------------------------------

void FemaleSnake::TurnRight() { Turn(true); }
void FemaleSnake::TurnLeft() { Turn(false); }

// The corner piece is made before the segment is told to turn, so it takes the angle with which
// the head arrives. With an empty childList no piece is laid, but the head still turns.
void FemaleSnake::Turn(bool right) {
    turnPos = transform()->position();
    // The piece fills the elbow until the tail has passed it.
    if (!childList.empty()) Dress(Prefabs::Instantiate(right ? snakeCornerPref : snakeCornerFlipPref, turnPos, transform()->angle()));
    if (!segment) return;
    if (right)
        segment->OnTurnRight();
    else
        segment->OnTurnLeft();
}

// --- growing and the restart ------------------------------------------------------------------------

void FemaleSnake::AddChild() {
    Common* common = Common::ForPlay();
    // A segment placed now would be lined up from a tail that is in the middle of a corner, so the
    // request is only counted and Update calls again once the flag is down.
    if (common && common->isFemaleTailReachedCorner) {
        ++pendingAddChildCount;
        return;
    }
    // The new piece goes behind the current tail, or behind the head itself while there is no
    // body.
    Transform* behind = childList.empty() || !lastChild ? transform() : lastChild->transform();
    GameObject* obj = Prefabs::Instantiate(snakeSegmentPref, behind->position() + SnakeSegment::OffsetBehind(behind->angle()), 0);
    auto* added = obj ? obj->GetComponent<SnakeSegment>() : nullptr;
    if (!added) {
        Debug::LogError("FemaleSnake: the template '" + snakeSegmentPref + "' makes no SnakeSegment");
        if (obj) Object::Destroy(obj);
        return;
    }
    obj->transform()->SetAngle(behind->angle());
    Dress(obj);
    added->isTail = true;
    // Links run both ways: prevSegment points towards the tail and nextSegment towards the head.
    // The tail mark moves to the new piece, which also copies the old tail's teleport destination
    // so that both make for the same one.
    if (auto* oldLast = behind->gameObject()->GetComponent<SnakeSegment>()) {
        oldLast->prevSegment = Ref<SnakeSegment>(added);
        added->nextSegment = Ref<SnakeSegment>(oldLast);
        oldLast->isTail = false;
        added->nextTeleportDestination = oldLast->nextTeleportDestination;
    }
    childList.emplace_back(obj);
    lastChild = Ref<GameObject>(obj);
    if (snakeHolder) obj->transform()->SetParent(snakeHolder->transform(), true);
}

// Restores the chain but does not place it: the caller must put the pieces back on the start point
// afterwards, as ResetCompanion does. The two built-in segments are spared because later lives
// reuse them. lastChild returns to lastSegment so that the next AddChild links there, and the
// pending count is dropped so that growth from the old life does not carry over.
void FemaleSnake::ResetSnake() {
    for (const Ref<GameObject>& child : childList)
        if (child && child != midSegment && child != lastSegment) Object::Destroy(child.get());
    SnakeSegment::ResetBuiltIn(gameObject(), midSegment.get(), lastSegment.get());
    childList = {midSegment, lastSegment};
    lastChild = lastSegment;
    pendingAddChildCount = 0;
    if (auto* input = GetComponent<FemaleInputController>()) input->ClearWaitingTap();
}

// --- every frame -------------------------------------------------------------------------------------

bool FemaleSnake::IsFoodInSight() const {
    Common* common = Common::ForPlay();
    // The tags first: the head's own body is always in reach, and needs no shape test.
    const auto tagged = [](const Collider2D& c) {
        return c.gameObject()->CompareTag(Settings::FoodTag) || c.gameObject()->CompareTag(Settings::ReverseFoodTag);
    };
    // Searches a radius of 0.35 around the head. Eaten food can still be in reach, so isEaten is
    // tested as well. Plain food counts even while the snakes are held, but reverse food only
    // while they may move.
    for (Collider2D* hit : Physics2D::OverlapCircleAll(transform()->position(), 0.35f, -1, tagged)) {
        GameObject* object = hit->gameObject();
        auto* food = object->GetComponent<FoodPickup>();
        if (!food || food->isEaten) continue;
        if (object->CompareTag(Settings::FoodTag)) return true;
        if (object->CompareTag(Settings::ReverseFoodTag) && common && !common->isCantMove) return true;
    }
    return false;
}

void FemaleSnake::Update() {
    Common* common = Common::ForPlay();
    if (!common) return;
    // Growth waits while the tail passes a corner.
    if (!common->isFemaleTailReachedCorner && !common->isCantMove)
        while (pendingAddChildCount > 0) {
            // Counted down before the call, so a template that fails uses up its request and the
            // loop still ends. With 2 pending, both are added in this frame, the second behind the
            // first.
            --pendingAddChildCount;
            AddChild();
        }
    const bool seeFood = IsFoodInSight();
    // The animator is told only when the answer changes, not on each frame.
    if (seeFood != isNearFood) {
        isNearFood = seeFood;
        if (auto* animator = GetComponent<Animator>()) animator->SetBool("SnakeSeeFood", seeFood);
    }
}

void FemaleSnake::PlaySnakeEffect() {
    if (auto* animator = GetComponent<Animator>()) animator->SetTrigger(Settings::SnakeEatTrigger);
}

void FemaleSnake::AddSmoke() { PoolEffect::Place(Settings::SnakeHitWallPool, transform()->position()); }
void FemaleSnake::AddWater() { PoolEffect::Place(Settings::SnakeHitWaterPool, transform()->position()); }
void FemaleSnake::AddHit() { PoolEffect::Place(Settings::SnakeHitMonsterPool, transform()->position()); }

// --- contacts --------------------------------------------------------------------------------------------

void FemaleSnake::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    GameObject& object = *other->gameObject();
    // Plain food is shared; reverse food would flip the player's taps, so it stays the player's.
    if (auto* food = object.GetComponent<FoodController>()) {
        food->EatByCompanion(*this);
        return;
    }
    Hit(object);
}

void FemaleSnake::Hit(GameObject& other) {
    Common* common = Common::ForPlay();
    // While the snakes are held, for example after the map is completed, further contacts cost
    // nothing.
    if (!common || common->isCantMove) return;
    const bool monster = other.GetComponent<MonsterController>() || other.GetComponent<MonsterCircleController>() ||
                         other.GetComponent<PathFollowingMonster>();
    if (monster) {
        // Immortality spares the companion from monsters only; walls, mountains, rocks and snake
        // bodies below still cost a life.
        if (common->isImmortal) return;
        AddHit();
    } else if (other.GetComponent<WallController>()) {
        // The same wall component stands for both kinds of border: levels up to Chapter3Level give
        // smoke, later ones give water.
        if (MapManager::Instance()->currentLevelPlayed <= Settings::Chapter3Level)
            AddSmoke();
        else
            AddWater();
    } else if (other.GetComponent<MountainController>() || other.GetComponent<RockController>()) {
        AddSmoke();
    } else if (!other.CompareTag(Settings::SnakeTail) && other.name != Settings::SnakeHead) {
        return; // pickups, points and transports let it pass
    }
    // The companion's own head is passed along, so the manager can tell which snake was hit.
    if (GameManager* manager = GameManager::Instance())
        manager->ReduceLife(gameObject());
    else
        Debug::LogError("FemaleSnake: the companion was hit, but there is no GameManager");
}

} // namespace qt
