/*
 * Collects ranking pages in _data and shows them through a list that reuses its cell views.
 * RequestNextPage leads to the subclass's RequestPage, whose reply comes to OnPage; that appends
 * the rows and reloads the list, which gets its filled cells from GetCellView. Pictures arrive
 * later and are stored with their row, so a cell filled again after that needs no second download.
 */
#include "online/PagedLeaderboard.h"

#include "engine/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scroller.h"
#include "online/AvatarPicture.h"
#include "online/LeaderboardPanelScore.h"

namespace qt {

void PagedLeaderboard::Awake() {
    if (!scrollRect) scrollRect = Ref<ScrollRect>(GetComponent<ScrollRect>());
}

void PagedLeaderboard::SetUpList() {
    if (listSetUp_ || !scroller) return;
    listSetUp_ = true;
    scroller->SetDelegate(this);
    scroller->cellViewVisibilityChanged.AddListener([self = Self()](ScrollerCellView& cell, bool visible) {
        if (self) self->OnCellVisibility(cell, visible);
    });
}

void PagedLeaderboard::RequestNextPage() { RequestPage(++currentPage); }

void PagedLeaderboard::Update() {
    if (!scrollRect || isLoadNewData || isOutOfData) return;
    if (scrollRect->verticalNormalizedPosition() < 0) {
        // Set before the request, so that a reply that comes at once can clear it and later frames
        // do not ask again.
        isLoadNewData = true;
        RequestNextPage();
    }
}

void PagedLeaderboard::OnPage(const std::optional<std::vector<PageRow>>& rows) {
    if (!rows) return;
    if (!scrollRect) {
        isLoadNewData = false;
        return;
    }
    if (rows->empty()) {
        isOutOfData = true;
        isLoadNewData = false;
        return;
    }
    // Rows are only appended, so an index held by a pending picture download keeps naming the same
    // row.
    for (const PageRow& row : *rows) _data.push_back({row.rank, row.name, row.url, row.score, nullptr, false});
    if (scroller) scroller->ReloadData();
    isLoadNewData = false;
}

int PagedLeaderboard::GetNumberOfCells(Scroller&) { return static_cast<int>(_data.size()); }

float PagedLeaderboard::GetCellViewSize(Scroller&, int) { return CellSize; }

ScrollerCellView* PagedLeaderboard::GetCellView(Scroller& list, int dataIndex) {
    auto* view = dynamic_cast<LeaderboardPanelScore*>(list.GetCellView(panelScorePref));
    if (!view) return nullptr;
    ScrollerData& row = _data[dataIndex];
    view->SetData(row);
    row.isLoaded = true;
    if (row.image) {
        view->SetImage(row.image);
    } else {
        // The callback keeps the index, not the row reference, which could dangle when a later
        // page makes the vector grow.
        AvatarPicture::Load(
            row.url,
            [self = Self(), dataIndex, cell = Ref<LeaderboardPanelScore>(view)](std::shared_ptr<Sprite> picture) {
                if (!self || !picture) return;
                self->_data[dataIndex].image = picture;
                // The view may show another row by now.
                if (cell && cell->dataIndex() == dataIndex) cell->SetImage(std::move(picture));
            },
            this);
    }
    return view;
}

void PagedLeaderboard::OnCellVisibility(ScrollerCellView& cell, bool visible) {
    auto* view = dynamic_cast<LeaderboardPanelScore*>(&cell);
    if (!visible || !view || view->dataIndex() < 0 || view->dataIndex() >= static_cast<int>(_data.size())) return;
    const ScrollerData& row = _data[view->dataIndex()];
    // A reused view may still hold another row's picture, so it gets its own or the default.
    if (row.image)
        view->SetImage(row.image);
    else
        view->SetDefaultImage();
}

} // namespace qt
