#pragma once
// The booster manager of a level scene: the panel of booster buttons that slides in with the
// pause menu, the rules that refuse a booster or ask for coins, the confirmation, and the effects
// with their timers and overlays. Timers are never cancelled: a later use or a restart lets an
// earlier timer run out, and whichever end timer runs out first ends both freeze and slow.

#include "core/Singleton.h"
#include "play/ToolkitSetting.h"

#include <random>
#include <vector>

namespace qt {

class RectTransform;
class Toolkit;
class GlobalClock;

class ToolkitManager : public SimpleSingleton<ToolkitManager> {
public:
    static constexpr const char* MainGameCanvas = "MainGameCanvas";
    static constexpr const char* FreezeEffect = "FreezeEffect";
    static constexpr const char* SlowEffect = "SlowEffect";
    static constexpr const char* ImmortalEffect = "ImmortalEffect";
    static constexpr float SlowScale = 0.3f;

    /// Where the booster buttons are made.
    Ref<RectTransform> toolkitHolder;
    /// The boosters this level offers, in panel order, with their prices (level data).
    std::vector<ToolkitType> listToolkitType;
    std::vector<int> listCost;
    std::vector<Ref<Toolkit>> listToolkit;
    ToolkitSetting setting;
    bool isShow = false;
    Vector2 rootPos, targetPos;

    /// Places the panel out of view and makes the buttons.
    void Start() override;

    /// The menu opens: the panel slides in (0.5 s, OutSine).
    void ShowToolkits();
    /// The menu closes: the panel slides out.
    void HideToolkits();
    /// A booster button was tapped: refusal, coin check, confirmation.
    void OnToolkitClick(ToolkitType type, int cost);
    void OnToolkitDraging(ToolkitType type, Vector2 position);
    void OnToolkitFinishDrag(ToolkitType type, Vector2 position);
    /// The level's restart after a lost life: the "Monster" clock back to 1 at once, immortality off.
    void ResetToolkitLife();

private:
    /// The refusal of the state rules (before the coin check), or false.
    bool Refused(ToolkitType type);
    /// The effect of a confirmed purchase.
    std::function<void()> Effect(ToolkitType type, int cost);
    void LogPurchase(ToolkitType type, int cost);

    void ReverseFood();
    void Shield();
    void TimeChange(float scale, const char* overlay, float duration, bool soundFirst);
    void Survival();
    void EatOne(const char* tag);
    void Immortal();
    void HuntMonster(const Ref<GameObject>& victim);
    /// Freeze and slow end: both overlays go, then the "Monster" clock goes back to 1.
    void EndTimeChange();

    static std::vector<GameObject*> ActiveMonsters();
    /// The overlay of "MainGameCanvas", or nullptr.
    static GameObject* Overlay(const char* name);
    static void ShowOverlay(const char* name);
    static void PushOutOverlay(GameObject* overlay);
    static GlobalClock* Clock(const char* key);
    void MoveTo(Vector2 anchored);

    std::vector<Ref<GameObject>> monsters_;
    std::mt19937 random_{std::random_device{}()};
};

} // namespace qt
