#pragma once
// What the four paged ranking controllers share: the rows, the virtualised list they feed, and
// paging. The first page is asked for on the first frame; the next one when the list is dragged
// past its end while no dragged-for page is on its way, until the server returns an empty page.
// Pictures are fetched as cells are filled and kept with their rows.
//
// Replies may come after the popup is gone: every callback holds a weak handle and does nothing then.

#include "core/Settings.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/IScrollerDelegate.h"
#include "online/ScrollerData.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qt {

class ScrollRect;
class Scroller;

class PagedLeaderboard : public Behaviour, public IScrollerDelegate {
public:
    /// Along the scroll direction, in the list's units.
    static constexpr float CellSize = 115;

    /// A page dragged for is on its way.
    bool isLoadNewData = false;
    /// The server returned an empty page.
    bool isOutOfData = false;
    /// Pages asked for so far.
    int currentPage = 0;
    Ref<ScrollRect> scrollRect;
    Ref<Scroller> scroller;
    /// The row view template.
    std::string panelScorePref = "LeaderboardPanelScore";

    const std::vector<ScrollerData>& data() const { return _data; }

    int GetNumberOfCells(Scroller& list) override;
    float GetCellViewSize(Scroller& list, int dataIndex) override;
    ScrollerCellView* GetCellView(Scroller& list, int dataIndex) override;

    /// Takes the scroll view of its own object when none was set.
    void Awake() override;
    /// Asks for the next page when the list is dragged past its end.
    void Update() override;

protected:
    /// One row of a page as the server sent it.
    struct PageRow {
        std::string name, score, rank, url;
    };

    /// Registers as the list's data source and visibility listener (once).
    void SetUpList();
    /// Asks for page currentPage + 1.
    void RequestNextPage();
    /// Asks the server for `page`; the answer goes to OnPage.
    virtual void RequestPage(int page) = 0;
    /// A page's reply: nothing for a failure; rows, or the end of the data, otherwise.
    void OnPage(const std::optional<std::vector<PageRow>>& rows);
    /// A weak handle to this controller, for callbacks that may outlive it.
    Ref<PagedLeaderboard> Self() { return Ref<PagedLeaderboard>(this); }

    /// Rows of a successful page, or nothing for no record or a code other than SuccessCode.
    template <class Record, class ScoreOf>
    static std::optional<std::vector<PageRow>> Rows(const Record* record, ScoreOf scoreOf) {
        if (!record || record->Code != Settings::SuccessCode || !record->Data) return std::nullopt;
        std::vector<PageRow> rows;
        for (const auto& row : *record->Data) rows.push_back({row.Name, std::to_string(scoreOf(row)), std::to_string(row.Rank), row.Image});
        return rows;
    }

    std::vector<ScrollerData> _data;

private:
    void OnCellVisibility(ScrollerCellView& cell, bool visible);

    bool listSetUp_ = false;
};

} // namespace qt
