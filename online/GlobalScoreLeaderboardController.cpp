/*
 * Fills the paged list with overall scores: the base class asks for pages through RequestPage, and
 * each reply goes back to OnPage unless the controller is gone.
 */
#include "online/GlobalScoreLeaderboardController.h"

#include "online/ApiManager.h"

namespace qt {

void GlobalScoreLeaderboardController::Start() {
    SetUpList();
    RequestNextPage();
}

void GlobalScoreLeaderboardController::RequestPage(int page) {
    ApiManager::Instance()->GetScoresLeaderboard(page, [self = Ref<GlobalScoreLeaderboardController>(this)](std::unique_ptr<ApiGlobalNonLevelLeaderboardScoreResult> record) {
        if (self) self->OnPage(Rows(record.get(), [](const auto& row) { return row.Score; }));
    });
}

} // namespace qt
