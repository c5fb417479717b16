/*
 * Takes the level once at start, before the first request, so later pages are for the same level.
 * Replies go to the base class while the controller lives.
 */
#include "online/MapGlobalLeaderboard.h"

#include "meta/PopupManager.h"
#include "online/ApiManager.h"

namespace qt {

void MapGlobalLeaderboard::Start() {
    currentLevel = PopupManager::Instance()->GetCurrentLevel();
    SetUpList();
    RequestNextPage();
}

void MapGlobalLeaderboard::RequestPage(int page) {
    ApiManager::Instance()->GetMapLeaderboard(page, currentLevel, [self = Ref<MapGlobalLeaderboard>(this)](std::unique_ptr<ApiGlobalLevelLeaderboardResult> record) {
        if (self) self->OnPage(Rows(record.get(), [](const ApiLeaderboardLevel& row) { return row.Score; }));
    });
}

} // namespace qt
