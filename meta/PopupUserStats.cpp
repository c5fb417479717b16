/*
 * Fills the statistics popup each time it is enabled, combining level totals with the counters in
 * UserData. The player's name and picture are shown only if signed in at that point, and the
 * sign-out button follows the same state. The picture arrives through a callback, as does the
 * sign-out result, so both callbacks hold a Ref and test it.
 */
#include "meta/PopupUserStats.h"

#include "core/Settings.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "meta/PopupManager.h"
#include "online/ApiManager.h"
#include "online/AvatarPicture.h"
#include "platform/Analytics.h"
#include "play/StatsManager.h"
#include "presentation/SoundManager.h"

#include <string>

namespace qt {

namespace {
// Takes 64 bits so that level totals and counters share one helper; an absent text is skipped.
void Show(const Ref<Text>& text, std::int64_t value) {
    if (text) text->text = std::to_string(value);
}
} // namespace

void PopupUserStats::OnEnable() {
    PopupAnim::OnEnable();
    const bool signedIn = UserData::Instance().IsFBLogin();
    if (signedIn) ShowPlayer();
    if (logoutButton) logoutButton->SetActive(signedIn);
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
    if (avatar) {
        // The callback needs only the image, so it holds that Ref instead of the popup.
        Ref<UIImage> place = avatar;
        AvatarPicture::Load(
            data.AvatarUrl(),
            [place](std::shared_ptr<Sprite> picture) {
                // A failed load delivers no picture, and the current one stays.
                if (place && picture) place->sprite = picture;
            },
            this);
    }
    // An empty name leaves the label as it is, without activating it.
    if (data.Username().empty() || !username) return;
    username->text = data.Username();
    username->gameObject()->SetActive(true);
}

void PopupUserStats::LogoutFB() {
    PopupManager::Instance()->ShowActivityIndicator();
    Ref<PopupUserStats> self(this);
    ApiManager::Instance()->Logout([self](std::unique_ptr<ApiLogoutResut> result) {
        PopupManager::Instance()->HideActivityIndicator();
        // Signed out, there is nothing left to sign out of.
        if (self && self->logoutButton && result && result->Code == Settings::SuccessCode)
            self->logoutButton->SetActive(false);
    });
    ShowPlayer();
    Analytics::Instance()->LogEvent(Analytics::Popup, Analytics::PopupUserStats, "Logout Facebook");
}

void PopupUserStats::ClosePopup() {
    if (CloseOnce()) SoundManager::Instance()->PlaySound(SoundID::ButtonClose, SoundType::Replace);
}

void PopupUserStats::Update() {
    if (BackKeyPressed()) ClosePopup();
}

} // namespace qt
