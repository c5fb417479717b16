/*
 * Feeds everybody's star totals to the paged list; Start registers the list before it asks for
 * page 1, so the reply finds its data source in place.
 */
#include "online/GlobalStarsLeaderboardController.h"

#include "online/ApiManager.h"

namespace qt {

void GlobalStarsLeaderboardController::Start() {
    SetUpList();
    RequestNextPage();
}

void GlobalStarsLeaderboardController::RequestPage(int page) {
    ApiManager::Instance()->GetStarsLeaderboard(page, [self = Ref<GlobalStarsLeaderboardController>(this)](std::unique_ptr<ApiGlobalNonLevelLeaderboardStarResult> record) {
        if (self) self->OnPage(Rows(record.get(), [](const auto& row) { return row.Star; }));
    });
}

} // namespace qt
