#pragma once
// The virtualised list: a ScrollRect whose content holds only the cells in view (plus
// lookAhead), made from row templates or recycled from cells scrolled out. A data source
// (IScrollerDelegate) answers the cell count, each cell's size and each cell's view.

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/UIEvent.h"

#include <string>
#include <vector>

namespace qt {

class IScrollerDelegate;
class RectTransform;
class ScrollRect;
class ScrollerCellView;

/// The axis a Scroller lays its cells along.
enum class ScrollDirection { Vertical, Horizontal };

/// A recycling list on the ScrollRect of its object (add the ScrollRect first). Cells run from the top (vertical) or the
/// left (horizontal) of the content, which it sizes to the sum of the cells.
class Scroller : public Behaviour {
public:
    /// Set before the first ReloadData.
    ScrollDirection scrollDirection = ScrollDirection::Vertical;
    /// Canvas units between neighbouring cells.
    float spacing = 0;
    /// Canvas units before the first cell and after the last.
    float paddingStart = 0, paddingEnd = 0;
    /// Canvas units beyond each end of the viewport whose cells are made too.
    float lookAhead = 0;
    /// Told when a cell view comes into view (true, after the data source filled it) and when it
    /// leaves and is recycled (false).
    UIEvent<ScrollerCellView&, bool> cellViewVisibilityChanged;

    /// Sets the data source; nothing is shown until ReloadData. A source that is a scene object
    /// is dropped when that object is destroyed.
    void SetDelegate(IScrollerDelegate* source);
    /// The data source, or nullptr (also once a scene-object source is destroyed).
    IScrollerDelegate* delegate() const;
    /// The scroll view it fills.
    ScrollRect* scrollRect() const;

    /// A view made from the prefab `templateName`, or a recycled one with that identifier.
    /// For the data source's GetCellView. nullptr (logged) for an unknown template.
    ScrollerCellView* GetCellView(const std::string& templateName);

    /// Asks the data source again for the count and sizes and remakes the cells in view,
    /// keeping the scroll position (within the new ends).
    void ReloadData();
    /// Scrolls so cell `dataIndex` starts at the start of the viewport, as far as the ends allow.
    void JumpToDataIndex(int dataIndex);
    /// Distance scrolled from the start, in canvas units (negative or past the end while pulled).
    float scrollPosition() const;
    void SetScrollPosition(float position);
    /// The largest resting scroll position.
    float scrollSize() const;
    /// The cell count of the last ReloadData.
    int numberOfCells() const { return static_cast<int>(starts_.size()); }

    /// The views showing cells now, by data index.
    std::vector<ScrollerCellView*> activeCellViews() const;
    /// The view showing `dataIndex`, or nullptr when that cell is out of view.
    ScrollerCellView* GetCellViewAtDataIndex(int dataIndex) const;
    /// Calls RefreshCellView on every view in view.
    void RefreshActiveCellViews();

    /// Follows its ScrollRect's movement and sets its scroll axis.
    void Awake() override;
    /// Stops following the ScrollRect.
    void OnDestroy() override;

private:
    bool vertical() const { return scrollDirection == ScrollDirection::Vertical; }
    RectTransform* content() const;
    float viewSize() const;
    /// Makes the cells in view and recycles the rest.
    void UpdateCells();
    void Recycle(ScrollerCellView& cell);
    void Place(ScrollerCellView& cell, int dataIndex);

    IScrollerDelegate* delegate_ = nullptr;
    Ref<Object> delegateObject_;
    bool delegateIsObject_ = false;
    int listener_ = 0;
    std::vector<float> starts_, ends_;
    std::vector<Ref<ScrollerCellView>> active_; // by data index
    std::vector<Ref<ScrollerCellView>> recycled_;
    bool updating_ = false;
};

} // namespace qt
