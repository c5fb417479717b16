/*
 * Shows the friends' ranking of one level once the player is signed in. Start takes the level
 * first, because each page request passes it on; ShowList then runs either from Start or after a
 * sign-in through LoginFB. Replies to RequestPage go to the base class's OnPage while the
 * controller lives.
 */
#include "online/MapFriendLeaderboard.h"

#include "core/UserData.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "meta/MapSelectionController.h"
#include "meta/PopupManager.h"
#include "online/ApiManager.h"
#include "presentation/SoundManager.h"

namespace qt {

void MapFriendLeaderboard::Start() {
    currentLevel = PopupManager::Instance()->GetCurrentLevel();
    if (UserData::Instance().IsFBLogin()) ShowList();
}

void MapFriendLeaderboard::ShowList() {
    if (loginBtn) loginBtn->gameObject()->SetActive(false);
    SetUpList();
    RequestNextPage();
}

void MapFriendLeaderboard::LoginFB() {
    MapSelectionController::LoginFB([self = Ref<MapFriendLeaderboard>(this)] {
        // The callback brings no result, so the player record tells whether the sign-in worked.
        if (self && UserData::Instance().IsFBLogin()) self->ShowList();
    });
}

void MapFriendLeaderboard::RequestPage(int page) {
    StartCoroutine(ApiManager::Instance()->GetFriendMapLeaderboard(
        page, currentLevel, [self = Ref<MapFriendLeaderboard>(this)](std::unique_ptr<ApiLevelLeaderboardResult> record) {
            // Written for any failed page, not only while signed out.
            if (!record || record->Code != Settings::SuccessCode) Debug::Log("Map leaderboard friend - User not login");
            if (self) self->OnPage(Rows(record.get(), [](const ApiLeaderboardLevel& row) { return row.Score; }));
        }));
}

void MapFriendLeaderboard::OnButtonPress() { SoundManager::Instance()->PlaySound(SoundID::ButtonOpen, SoundType::Replace); }

void MapFriendLeaderboard::OnExitPopup() { SoundManager::Instance()->PlaySound(SoundID::ButtonClose, SoundType::Replace); }

} // namespace qt
