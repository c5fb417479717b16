#include "play/ToolkitManager.h"

#include "core/Common.h"
#include "engine/timescale/Timekeeper.h"
#include "engine/tween/TweenExt.h"
#include "engine/tween/Tweens.h"

namespace qt {

namespace {
constexpr float PopInSeconds = 0.3f;
constexpr float PopInScale = 0.85f;
} // namespace

void ToolkitManager::ShowToolkits() {
    if (!toolkitPanel) return;
    toolkitPanel->SetActive(true);
    Transform* panel = toolkitPanel->transform();
    Tweens::Kill(panel);
    panel->SetLocalScale(PopInScale);
    TweenExt::DOScale(panel, 1, PopInSeconds)->SetEase(Ease::OutBack);
}

void ToolkitManager::HideToolkits() {
    if (toolkitPanel) toolkitPanel->SetActive(false);
}

void ToolkitManager::ResetToolkitLife() {
    if (Timekeeper* keeper = Timekeeper::instance())
        if (GlobalClock* monster = keeper->Clock("Monster")) monster->SetLocalTimeScale(1);
    if (Common* common = Common::ForPlay()) common->isImmortal = false;
}

} // namespace qt
