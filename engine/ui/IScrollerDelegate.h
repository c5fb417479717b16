#pragma once
// The data source of a Scroller: how many cells, how big each is and which view shows each.

namespace qt {

class Scroller;
class ScrollerCellView;

/// Answers a Scroller's questions about its rows. Usually a behaviour that owns the row data.
class IScrollerDelegate {
public:
    virtual ~IScrollerDelegate() = default;
    /// The number of cells.
    virtual int GetNumberOfCells(Scroller& scroller) = 0;
    /// The size of cell `dataIndex` along the scroll direction, in canvas units.
    virtual float GetCellViewSize(Scroller& scroller, int dataIndex) = 0;
    /// The view showing cell `dataIndex`: usually scroller.GetCellView(template), filled with the
    /// row's data. Called when the cell comes into view; nullptr leaves the cell empty.
    virtual ScrollerCellView* GetCellView(Scroller& scroller, int dataIndex) = 0;
};

} // namespace qt
