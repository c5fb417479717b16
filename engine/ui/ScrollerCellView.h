#pragma once
// A row view of a Scroller. Row templates (prefabs) carry this behaviour or one derived from it;
// views with the same identifier are interchangeable, so a scrolled-out one is reused.

#include "engine/Behaviour.h"

#include <string>

namespace qt {

/// One recyclable cell view. Its object is inactive while it waits to be reused.
class ScrollerCellView : public Behaviour {
public:
    /// Views with the same identifier are recycled for each other; Scroller::GetCellView sets
    /// it to the template's name when empty.
    std::string cellIdentifier;

    /// The cell it shows, or -1 while recycled.
    int dataIndex() const { return dataIndex_; }
    /// True while it shows a cell.
    bool active() const { return dataIndex_ >= 0; }

    /// Called by Scroller::RefreshActiveCellViews to redraw from the data; does nothing by default.
    virtual void RefreshCellView() {}

private:
    friend class Scroller;
    int dataIndex_ = -1;
};

} // namespace qt
