// The recycling list: only the cells in view exist, scrolled-out views are reused for new cells,
// every cell coming into or leaving view is reported, and reloads and jumps keep to the ends.

#include "engine/Prefabs.h"
#include "engine/ui/IScrollerDelegate.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/ScrollerCellView.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiFixture.h"

#include <set>
#include <string>
#include <vector>

namespace qt::test {
namespace {

/// A row view that shows its rank.
class RankRow : public ScrollerCellView {
public:
    Text* label = nullptr;
};

/// Rows of 115 units, as the leaderboards use.
class Rows : public IScrollerDelegate {
public:
    int count = 100;
    int GetNumberOfCells(Scroller&) override { return count; }
    float GetCellViewSize(Scroller&, int) override { return 115; }
    ScrollerCellView* GetCellView(Scroller& scroller, int dataIndex) override {
        auto* row = static_cast<RankRow*>(scroller.GetCellView("RankRow"));
        row->label->text = std::to_string(dataIndex + 1);
        return row;
    }
};

class ScrollerTest : public UiFixture {
protected:
    /// A 500-tall list in the middle of the canvas; the prefab counts the views it makes.
    ScrollerTest() {
        Prefabs::Register("RankRow", [this](GameObject& root) {
            ++made;
            root.AddComponent<RectTransform>();
            root.AddComponent<UIImage>();
            auto* row = root.AddComponent<RankRow>();
            row->label = RectTransform::Create("Rank", root.transform())->gameObject()->AddComponent<Text>();
        });
        ScrollRect* scroll = ScrollRect::Create("Leaderboard", root());
        scroll->GetComponent<RectTransform>()->SetSizeDelta({600, 500});
        scroller = scroll->gameObject()->AddComponent<Scroller>();
        scroller->SetDelegate(&rows);
        scroller->cellViewVisibilityChanged.AddListener([this](ScrollerCellView& cell, bool visible) {
            (visible ? shown : hidden).push_back(static_cast<RankRow&>(cell).label->text);
        });
        scroller->ReloadData();
    }
    ~ScrollerTest() override { Prefabs::Clear(); }

    /// The data indices of the views in view, and of every live cell object, active or not.
    std::vector<int> Visible() const {
        std::vector<int> out;
        for (ScrollerCellView* cell : scroller->activeCellViews()) out.push_back(cell->dataIndex());
        return out;
    }
    int ActiveObjects() const {
        return static_cast<int>(scroller->scrollRect()->content->GetComponentsInChildren<RankRow>().size());
    }

    Rows rows;
    Scroller* scroller = nullptr;
    int made = 0;
    std::vector<std::string> shown, hidden;
};

TEST_F(ScrollerTest, OnlyTheCellsInViewExist) {
    // 500 units show cells 0..4 (the fifth starts at 460).
    EXPECT_EQ(Visible(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(made, 5);
    EXPECT_EQ(ActiveObjects(), 5);
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_NEAR(scroller->scrollRect()->content->rect().height, 100 * 115, 1e-3);
}

TEST_F(ScrollerTest, ScrolledOutViewsAreReusedAndReported) {
    shown.clear();
    scroller->SetScrollPosition(10 * 115); // cell 10 at the top
    EXPECT_EQ(Visible(), (std::vector<int>{10, 11, 12, 13, 14}));
    EXPECT_EQ(made, 5); // all recycled
    EXPECT_EQ(hidden, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(shown, (std::vector<std::string>{"11", "12", "13", "14", "15"}));

    scroller->SetScrollPosition(10 * 115 + 100); // cell 10 partly out, cell 15 partly in
    EXPECT_EQ(Visible(), (std::vector<int>{10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(made, 6);

    scroller->lookAhead = 115;
    scroller->SetScrollPosition(10 * 115 + 100);
    EXPECT_EQ(Visible(), (std::vector<int>{9, 10, 11, 12, 13, 14, 15, 16}));
}

TEST_F(ScrollerTest, DraggingTheListMovesTheCells) {
    w.Frames(1);
    Press({0, -200});
    for (int y : {-150, -50, 50, 150}) Move({0, static_cast<float>(y)});
    Release({0, 150});
    const std::vector<int> visible = Visible();
    ASSERT_FALSE(visible.empty());
    EXPECT_GE(visible.front(), 2); // scrolled past at least 350 units
    EXPECT_LE(made, 7);
}

TEST_F(ScrollerTest, JumpAndReloadStayWithinTheEnds) {
    scroller->JumpToDataIndex(99);
    EXPECT_FLOAT_EQ(scroller->scrollPosition(), 100 * 115 - 500);
    EXPECT_EQ(Visible(), (std::vector<int>{95, 96, 97, 98, 99}));

    rows.count = 10; // shorter data: the position falls back to the new end
    scroller->ReloadData();
    EXPECT_FLOAT_EQ(scroller->scrollPosition(), 10 * 115 - 500);
    EXPECT_EQ(Visible(), (std::vector<int>{5, 6, 7, 8, 9}));

    rows.count = 200; // a new page: the position is kept
    scroller->ReloadData();
    EXPECT_FLOAT_EQ(scroller->scrollPosition(), 10 * 115 - 500);
    EXPECT_EQ(scroller->GetCellViewAtDataIndex(5)->GetComponent<RankRow>()->label->text, "6");
    EXPECT_LE(made, 6);
}

} // namespace
} // namespace qt::test
