/*
 * Builds the level's booster panel, slides it in and out, and takes a tapped booster from its
 * button to its effect. A click must pass the state rules, the coin check and, for the monster
 * hunter, a search for monsters. The confirmation popup is then handed a callback that holds the
 * effect, so the booster changes nothing in play until that callback runs. Effects set flags in
 * Common, which Refused reads on later clicks, scale named clocks, or act on objects found by tag.
 */
#include "play/ToolkitManager.h"

#include "core/Common.h"
#include "core/Settings.h"
#include "core/UserData.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/timescale/Timekeeper.h"
#include "engine/tween/TweenExt.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "level/PoolEffect.h"
#include "level/StarPickup.h"
#include "meta/InsufficientType.h"
#include "meta/PopupManager.h"
#include "platform/Analytics.h"
#include "play/Toolkit.h"
#include "presentation/SoundManager.h"

#include <algorithm>
#include <string>

namespace qt {

namespace {
constexpr float SlideSeconds = 0.5f;
constexpr float EffectDelay = 0.5f;
constexpr float ClockChangeSeconds = 0.5f;
constexpr float OverlaySeconds = 1;
constexpr float HuntStopSeconds = 0.3f;
constexpr float HuntKillDelay = 0.5f;
constexpr float HuntRemoveDelay = 1;
constexpr int ButtonsPerRow = 5;
constexpr Vector2 ButtonSpacing{128, 168};
constexpr const char* ToolkitTutorial = "ToolkitTutorial";

void Play(SoundID id) { SoundManager::Instance()->PlaySound(id, SoundType::Replace); }

GameObject* SnakeHead() { return GameObject::FindWithTag(Settings::SnakeHead); }

std::string Where(Vector2 position) {
    return "(" + std::to_string(position.x) + ", " + std::to_string(position.y) + ")";
}
} // namespace

void ToolkitManager::Start() {
    auto* rect = GetComponent<RectTransform>();
    if (rect) {
        // The position set in the scene is the open one; the closed one lies one parent height
        // lower. Without a parent, a rootPos of (0, 100) gives a targetPos of (0, -1234).
        rootPos = rect->anchoredPosition();
        RectTransform* parent = rect->parentRect();
        const float screenHeight = parent ? parent->rect().height : 1334;
        targetPos = rootPos - Vector2{0, screenHeight};
        rect->SetAnchoredPosition(targetPos);
    }
    if (!toolkitHolder) return;
    for (std::size_t i = 0; i < listToolkitType.size(); ++i) {
        const ToolkitType type = listToolkitType[i];
        GameObject* button = Prefabs::Instantiate(setting.Template(type), toolkitHolder->transform());
        auto* toolkit = button ? button->GetComponent<Toolkit>() : nullptr;
        if (!toolkit) {
            Debug::LogError("ToolkitManager: no booster button template '" + setting.Template(type) + "'");
            continue;
        }
        button->transform()->SetLocalScale(1);
        toolkit->type = type;
        // When listCost is shorter than the type list, the remaining buttons keep the cost of
        // their template. OnEnable is called after this because it copies cost into the price
        // text.
        if (i < listCost.size()) toolkit->cost = listCost[i];
        toolkit->OnEnable();
        // Two rows, each centred.
        const int count = static_cast<int>(listToolkitType.size());
        // With 9 boosters the rows hold 5 and 4 buttons. Button 0 lies at (-2 * 128, 0.5 * 168) =
        // (-256, 84), and button 5 opens the second row at (-1.5 * 128, -0.5 * 168) = (-192, -84).
        // Places follow the list index, so a booster without a template leaves a gap.
        const int row = static_cast<int>(i) / ButtonsPerRow, column = static_cast<int>(i) % ButtonsPerRow;
        const int inRow = std::min(ButtonsPerRow, count - row * ButtonsPerRow);
        const int rows = (count + ButtonsPerRow - 1) / ButtonsPerRow;
        if (auto* buttonRect = button->GetComponent<RectTransform>())
            buttonRect->SetAnchoredPosition({(column - (inRow - 1) / 2.0f) * ButtonSpacing.x,
                                             ((rows - 1) / 2.0f - row) * ButtonSpacing.y});
        listToolkit.emplace_back(toolkit);
    }
}

void ToolkitManager::MoveTo(Vector2 anchored) {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    // Only one slide may drive the panel. Opening it while it still slides out would otherwise
    // leave two tweens writing the same position.
    Tweens::Kill(rect);
    // The tween's callbacks hold a Ref and test it, so a slide that outlasts the panel writes
    // nothing.
    Ref<RectTransform> target(rect);
    Tweens::To(
        rect, [target] { return target ? target->anchoredPosition() : Vector2{}; },
        [target](Vector2 v) {
            if (target) target->SetAnchoredPosition(v);
        },
        anchored, SlideSeconds)
        ->SetEase(Ease::OutSine);
}

void ToolkitManager::ShowToolkits() {
    isShow = true;
    MoveTo(rootPos);
}

void ToolkitManager::HideToolkits() {
    isShow = false;
    MoveTo(targetPos);
}

// --- the use flow --------------------------------------------------------------------------------

bool ToolkitManager::Refused(ToolkitType type) {
    Common* common = Common::ForPlay();
    // Without play state no rule can be checked, so the use is refused, and without a
    // notification.
    if (!common) return true;
    bool refused = false;
    switch (type) {
    case ToolkitType::TOOLKIT_SHIELD: refused = common->isHaveHelmet; break;
    case ToolkitType::TOOLKIT_SURVIVAL: refused = common->isSurvivalSnake; break;
    case ToolkitType::TOOLKIT_STAR_EATER:
        // A level with no star left to collect refuses too, before anything is paid.
        refused = common->star >= 1 || GameObject::FindGameObjectsWithTag(Settings::StarTag).empty();
        break;
    case ToolkitType::TOOLKIT_IMMORTAL_SNAKE: refused = common->isImmortal; break;
    case ToolkitType::TOOLKIT_STAR_FRAGMENT_EATER:
        // Three fragments still allow the booster, four refuse it. As with the star, it also needs
        // something in the level to collect.
        refused = common->starfragments > 3 || GameObject::FindGameObjectsWithTag(Settings::StarFragmentTag).empty();
        break;
    // The other boosters have no state rule here. The monster hunter's own condition is checked in
    // OnToolkitClick, after the coins.
    default: break;
    }
    if (refused)
        PopupManager::Instance()->OpenPopupNotification(BoosterTypeHelper::RefusalTitle(type),
                                                        BoosterTypeHelper::RefusalText(type), nullptr);
    return refused;
}

void ToolkitManager::OnToolkitClick(ToolkitType type, int cost) {
    const int index = static_cast<int>(type);
    // The number comes first because the steps below use the type to look up titles and texts.
    if (index < 0 || index >= BoosterTypeHelper::Count) return;
    Debug::Log("Use tookit: " + ToolkitTypeName(type) + " with Cost: " + std::to_string(cost));
    // 1.
    if (Refused(type)) return;
    // 2.
    const int balance = UserData::Instance().Scoin();
    // A balance equal to the cost is enough. With 30 coins and a cost of 50, the popup is told
    // that 20 are missing.
    if (balance < cost) {
        PopupManager::Instance()->OpenPopupSuggestScoin(cost - balance, false, InsufficientType::Toolkit);
        return;
    }
    // 3.
    if (type == ToolkitType::TOOLKIT_MONSTER_HUNTER) {
        // The list is rebuilt at each hunter click that gets this far, and Effect draws the victim
        // from it. An empty list ends the use before the confirmation opens.
        monsters_.clear();
        for (GameObject* monster : ActiveMonsters()) monsters_.emplace_back(monster);
        if (monsters_.empty()) {
            PopupManager::Instance()->OpenPopupNotification(BoosterTypeHelper::RefusalTitle(type),
                                                            BoosterTypeHelper::RefusalText(type), nullptr);
            return;
        }
    }
    // 4.
    PopupManager::Instance()->OpenPopupToolkitConfirm(cost, type, Effect(type, cost));
    // 5.
    if (type == ToolkitType::TOOLKIT_MONSTER_HUNTER && !UserData::Instance().CompleteToolkitTutorial())
        if (GameObject* tutorial = GameObject::Find(ToolkitTutorial)) {
            // Until UserData reports the toolkit tutorial as complete, the scene's tutorial object
            // gives way to the one on the confirmation popup.
            tutorial->SetActive(false);
            PopupManager::Instance()->ShowToolkitConfirmTutorial(true);
        }
}

void ToolkitManager::OnToolkitDraging(ToolkitType type, Vector2 position) {
    Debug::Log("Draging tookit: " + ToolkitTypeName(type) + " at " + Where(position));
}

void ToolkitManager::OnToolkitFinishDrag(ToolkitType type, Vector2 position) {
    Debug::Log("Place a tookit: " + ToolkitTypeName(type) + " at " + Where(position));
}

void ToolkitManager::ResetToolkitLife() {
    // The scale is set directly instead of with LerpTimeScale, so a restarted level does not begin
    // with monsters still speeding up.
    if (GlobalClock* monster = Clock("Monster")) monster->SetLocalTimeScale(1);
    if (Common* common = Common::ForPlay()) common->isImmortal = false;
}

// --- the effects ---------------------------------------------------------------------------------

std::function<void()> ToolkitManager::Effect(ToolkitType type, int cost) {
    // The popup keeps the callback for an unknown time, so it holds a Ref; if the manager is gone
    // by then, neither the effect nor the log entry happens.
    Ref<ToolkitManager> self(this);
    // The hunter's victim is chosen now, from the monsters counted before the confirmation.
    Ref<GameObject> victim;
    // The distribution includes its upper bound, hence size() - 1. The test for an empty list
    // keeps that unsigned subtraction from wrapping around.
    if (type == ToolkitType::TOOLKIT_MONSTER_HUNTER && !monsters_.empty())
        victim = monsters_[std::uniform_int_distribution<std::size_t>(0, monsters_.size() - 1)(random_)];
    return [self, type, cost, victim] {
        if (!self) return;
        switch (type) {
        case ToolkitType::TOOLKIT_REVERSE_FOOD: self->ReverseFood(); break;
        case ToolkitType::TOOLKIT_SHIELD: self->Shield(); break;
        case ToolkitType::TOOLKIT_MONSTER_HUNTER: self->HuntMonster(victim); break;
        case ToolkitType::TOOLKIT_TIME_FREEZE:
            self->TimeChange(0, FreezeEffect, Settings::TimeFreezeDuration, true);
            break;
        case ToolkitType::TOOLKIT_TIME_SLOW: self->TimeChange(SlowScale, SlowEffect, Settings::TimeSlowDuration, false); break;
        case ToolkitType::TOOLKIT_SURVIVAL: self->Survival(); break;
        case ToolkitType::TOOLKIT_STAR_EATER: self->EatOne(Settings::StarTag); break;
        case ToolkitType::TOOLKIT_IMMORTAL_SNAKE: self->Immortal(); break;
        case ToolkitType::TOOLKIT_STAR_FRAGMENT_EATER: self->EatOne(Settings::StarFragmentTag); break;
        }
        // Logging belongs to the callback, so a booster that was only tapped and never confirmed
        // is not counted as a purchase.
        self->LogPurchase(type, cost);
    };
}

void ToolkitManager::LogPurchase(ToolkitType type, int cost) {
    Analytics::Instance()->LogEvent(Analytics::Purchase, Analytics::PurchaseTypeToolkit,
                                    BoosterTypeHelper::EventLabel(type), cost);
}

void ToolkitManager::ReverseFood() {
    Play(SoundID::GetRevert);
    // The flag is toggled, not set, so a second use restores the former steering. The head is
    // looked up when the delay ends, which puts the effect where the snake is by then.
    Tweens::DelayedCall(this, EffectDelay, [] {
        if (Common* common = Common::ForPlay()) common->isTurnRight = !common->isTurnRight;
        if (GameObject* head = SnakeHead()) PoolEffect::Place(Settings::ReverseFoodEffectPool, head->transform()->position());
        Play(SoundID::GetRevert);
    });
}

void ToolkitManager::Shield() {
    Play(SoundID::GetShield);
    // The flag that Refused checks for this booster goes up when the delay ends, together with the
    // particles and the second sound.
    Tweens::DelayedCall(this, EffectDelay, [] {
        if (Common* common = Common::ForPlay()) common->isHaveHelmet = true;
        if (GameObject* head = SnakeHead())
            PoolEffect::Place(Settings::ShieldParticleEffectPool, head->transform()->position());
        Play(SoundID::GetShield);
    });
}

// Shared by freeze (scale 0) and slow (scale 0.3); only the "Monster" clock is touched. With
// soundFirst the sound plays only if the overlay exists, otherwise it plays in any case. The
// duration counts from the call, so it includes the 0.5 seconds in which the clock changes.
void ToolkitManager::TimeChange(float scale, const char* overlay, float duration, bool soundFirst) {
    if (GlobalClock* monster = Clock("Monster")) monster->LerpTimeScale(scale, ClockChangeSeconds);
    const bool shown = Overlay(overlay) != nullptr;
    ShowOverlay(overlay);
    if (soundFirst && shown) Play(SoundID::Success);
    // Game time: the pause menu does not stop it.
    Ref<ToolkitManager> self(this);
    Tweens::DelayedCall(this, duration, [self] {
        if (self) self->EndTimeChange();
    }, false);
    if (!soundFirst) Play(SoundID::Success);
}

void ToolkitManager::EndTimeChange() {
    // The timer does not say which booster started it, so both overlays are pushed out. One that
    // was not showing runs the same tween and ends inactive.
    for (const char* name : {FreezeEffect, SlowEffect})
        if (GameObject* overlay = Overlay(name)) PushOutOverlay(overlay);
    if (GlobalClock* monster = Clock("Monster")) monster->LerpTimeScale(1, ClockChangeSeconds);
}

void ToolkitManager::Survival() {
    if (Common* common = Common::ForPlay()) common->isSurvivalSnake = true;
    Play(SoundID::Success);
}

void ToolkitManager::EatOne(const char* tag) {
    std::vector<StarPickup*> pickups;
    for (GameObject* go : GameObject::FindGameObjectsWithTag(tag))
        if (auto* pickup = go->GetComponent<StarPickup>()) pickups.push_back(pickup);
    // The pickups are gathered when the effect runs, not at the click, so the draw is among those
    // present now. With none left nothing is eaten, but the sound still plays.
    if (!pickups.empty()) pickups[std::uniform_int_distribution<std::size_t>(0, pickups.size() - 1)(random_)]->EatStar();
    Play(SoundID::GetStar);
}

void ToolkitManager::Immortal() {
    if (Common* common = Common::ForPlay()) common->isImmortal = true;
    ShowOverlay(ImmortalEffect);
    // The end step captures nothing and looks up the overlay and Common again, so it does not
    // depend on objects from the time of use.
    Tweens::DelayedCall(this, Settings::ImmortalDuration, [] {
        if (GameObject* overlay = Overlay(ImmortalEffect)) PushOutOverlay(overlay);
        if (Common* common = Common::ForPlay()) common->isImmortal = false;
    }, false);
    Play(SoundID::Success);
}

void ToolkitManager::HuntMonster(const Ref<GameObject>& victim) {
    // The victim may have gone while the confirmation was open. Leaving here, before the "Root"
    // clock is slowed, keeps the game running.
    if (!victim) return;
    Play(SoundID::MonsterDie);
    if (GlobalClock* root = Clock("Root")) root->LerpTimeScale(0, HuntStopSeconds);
    Tweens::DelayedCall(this, HuntKillDelay, [this, victim] {
        if (!victim) return;
        PoolEffect::Place(Settings::KillMonsterEffectPool, victim->transform()->position());
        // The monster stays visible under the kill effect for this second delay. The clock returns
        // to 1 in the same step that removes it, and does so even if the monster has gone by then.
        Tweens::DelayedCall(this, HuntRemoveDelay, [victim] {
            if (victim) victim->SetActive(false);
            if (GlobalClock* root = Clock("Root")) root->SetLocalTimeScale(1);
        });
    });
}

std::vector<GameObject*> ToolkitManager::ActiveMonsters() {
    std::vector<GameObject*> monsters;
    // Monsters carry one of several tags, so a new kind with its own tag must be added here or the
    // hunter will not find it.
    for (const char* tag : {Settings::MonsterTag, Settings::MonsterCircleTag, Settings::MonsterPathTag, Settings::MonsterFishTag})
        for (GameObject* monster : GameObject::FindGameObjectsWithTag(tag)) monsters.push_back(monster);
    return monsters;
}

GameObject* ToolkitManager::Overlay(const char* name) {
    GameObject* canvas = GameObject::Find(MainGameCanvas);
    if (!canvas) return nullptr;
    // Only direct children of the canvas are compared, and the first with the name wins; an
    // overlay nested deeper is not found.
    for (Transform* child : canvas->transform()->children())
        if (child->gameObject()->name == name) return child->gameObject();
    return nullptr;
}

void ToolkitManager::ShowOverlay(const char* name) {
    GameObject* overlay = Overlay(name);
    if (!overlay) return;
    // A push-out still running must be stopped, since its completion would switch the overlay off
    // again. After a finished push-out the scale is 2, so the overlay shrinks from 2 to 1 as it
    // appears.
    Tweens::Kill(overlay->transform());
    overlay->SetActive(true);
    TweenExt::DOScale(overlay->transform(), 1, OverlaySeconds);
}

void ToolkitManager::PushOutOverlay(GameObject* overlay) {
    Tweens::Kill(overlay->transform());
    Ref<GameObject> target(overlay);
    // The overlay grows to twice its size and is switched off only at the end, so the movement
    // stays visible.
    TweenExt::DOScale(overlay->transform(), 2, OverlaySeconds)->OnComplete([target] {
        if (target) target->SetActive(false);
    });
}

GlobalClock* ToolkitManager::Clock(const char* key) {
    Timekeeper* keeper = Timekeeper::instance();
    return keeper ? keeper->Clock(key) : nullptr;
}

} // namespace qt
