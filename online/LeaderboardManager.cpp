/*
 * Requests the first page of both rankings at start and turns each successful reply into row
 * objects under its list. The two replies are handled independently, and one that fails or comes
 * after this object is gone adds nothing.
 */
#include "online/LeaderboardManager.h"

#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/Transform.h"
#include "online/ApiManager.h"
#include "online/LeaderboardPanelScore.h"

namespace qt {

void LeaderboardManager::Start() {
    LoadFriendScoreLeaderboard();
    LoadGlobalScoreLeaderboard();
}

void LeaderboardManager::LoadGlobalScoreLeaderboard() {
    ApiManager::Instance()->GetScoresLeaderboard(1, [self = Ref<LeaderboardManager>(this)](auto record) {
        if (self && record && record->Code == Settings::SuccessCode && record->Data) self->AddRows(*record->Data, self->listGlobal.get());
    });
}

void LeaderboardManager::LoadFriendScoreLeaderboard() {
    StartCoroutine(ApiManager::Instance()->GetFriendScoresLeaderboard(1, [self = Ref<LeaderboardManager>(this)](auto record) {
        if (self && record && record->Code == Settings::SuccessCode && record->Data) self->AddRows(*record->Data, self->listFriend.get());
    }));
}

void LeaderboardManager::AddRows(const std::vector<ApiLeaderboardScore>& rows, Transform* list) {
    if (!list || !listGlobal) return;
    int place = 0;
    for (const ApiLeaderboardScore& row : rows) {
        ++place;
        GameObject* made = Prefabs::Instantiate(scorePanelPref, listGlobal->position(), 0);
        // Every row uses the same template, so one that cannot be made ends the list.
        if (!made) return;
        if (auto* panel = made->GetComponent<LeaderboardPanelScore>()) panel->SetAttribute(place, row.Image, row.Name, row.Score);
        made->transform()->SetParent(list);
        // The scale is set after the parent, so the row ends at local scale 1 whatever parenting
        // does to it.
        made->transform()->SetLocalScale(1);
    }
}

} // namespace qt
