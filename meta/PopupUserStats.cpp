#include "meta/PopupUserStats.h"

#include "core/Settings.h"
#include "core/UserData.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "platform/Analytics.h"
#include "play/StatsManager.h"
#include "presentation/SoundManager.h"

#include <string>

namespace qt {

namespace {
void Show(const Ref<Text>& text, std::int64_t value) {
    if (text) text->text = std::to_string(value);
}
} // namespace

void PopupUserStats::OnEnable() {
    PopupAnim::OnEnable();
    if (UserData::Instance().IsFBLogin()) ShowPlayer();
    const UserData& data = UserData::Instance();
    Show(scores, StatsManager::LevelTotal(Settings::MapScoreKey));
    Show(stars, StatsManager::LevelTotal(Settings::MapStarKey));
    Show(food, data.FoodEat());
    Show(reverseFood, data.ReverseFoodEat());
    Show(shield, data.ShieldEat());
    Show(died, data.Died());
    Analytics::Instance()->LogEvent(Analytics::Popup, Analytics::PopupUserStats, "Open");
}

void PopupUserStats::ShowPlayer() {
    const UserData& data = UserData::Instance();
    // The picture has no downloader yet; the request is only noted (its address is not: it
    // carries the player's token).
    if (!data.AvatarUrl().empty()) Debug::Log("PopupUserStats: the player's picture is requested");
    if (data.Username().empty() || !username) return;
    username->text = data.Username();
    username->gameObject()->SetActive(true);
}

void PopupUserStats::ClosePopup() {
    if (CloseOnce()) SoundManager::Instance()->PlaySound(SoundID::ButtonClose, SoundType::Replace);
}

void PopupUserStats::Update() {
    if (BackKeyPressed()) ClosePopup();
}

} // namespace qt
