/*
 * Turns a delegate's cell count and sizes into positions along one axis and keeps view objects
 * just for the cells near the viewport. ReloadData fills the parallel arrays starts_ and ends_,
 * sizes the content and sets the scroll position; that step, like each ScrollRect movement, leads
 * to UpdateCells. It searches the arrays for the range in view, recycles views outside it and asks
 * the delegate for those lacking. A view's dataIndex_ is -1 while recycled and the cell number
 * while active.
 */
#include "engine/ui/Scroller.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/ui/IScrollerDelegate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollerCellView.h"

#include <algorithm>

namespace qt {

void Scroller::SetDelegate(IScrollerDelegate* source) {
    delegate_ = source;
    // A source that is also an Object is held by a Ref as well, because the raw pointer alone
    // cannot tell that the object was destroyed.
    auto* object = dynamic_cast<Object*>(source);
    delegateIsObject_ = object != nullptr;
    delegateObject_ = object;
}

IScrollerDelegate* Scroller::delegate() const {
    // delegateObject_ is empty both for a plain source and for a destroyed one; delegateIsObject_
    // tells them apart.
    return delegateIsObject_ && !delegateObject_ ? nullptr : delegate_;
}

ScrollRect* Scroller::scrollRect() const { return GetComponent<ScrollRect>(); }

RectTransform* Scroller::content() const {
    ScrollRect* scroll = scrollRect();
    return scroll ? scroll->content.get() : nullptr;
}

void Scroller::Awake() {
    ScrollRect* scroll = scrollRect();
    if (!scroll) {
        Debug::LogError("Scroller on " + gameObject()->name + " needs a ScrollRect on the same object");
        return;
    }
    scroll->horizontal = !vertical();
    scroll->vertical = vertical();
    listener_ = scroll->onValueChanged.AddListener([this](Vector2) { UpdateCells(); });
}

void Scroller::OnDestroy() {
    if (ScrollRect* scroll = scrollRect()) scroll->onValueChanged.RemoveListener(listener_);
}

float Scroller::viewSize() const {
    ScrollRect* scroll = scrollRect();
    const RectTransform* view = scroll ? scroll->viewRect() : nullptr;
    if (!view) return 0;
    const Rect r = view->rect();
    return vertical() ? r.height : r.width;
}

float Scroller::scrollPosition() const {
    const RectTransform* c = content();
    if (!c) return 0;
    // Scrolling on moves the content up (y grows) or left (x falls), so the horizontal sign is
    // flipped to make both axes count up from 0.
    return vertical() ? c->anchoredPosition().y : -c->anchoredPosition().x;
}

void Scroller::SetScrollPosition(float position) {
    RectTransform* c = content();
    if (!c) return;
    Vector2 p = c->anchoredPosition();
    (vertical() ? p.y : p.x) = vertical() ? position : -position;
    c->SetAnchoredPosition(p);
    UpdateCells();
}

float Scroller::scrollSize() const {
    const float total = ends_.empty() ? paddingStart + paddingEnd : ends_.back() + paddingEnd;
    return std::max(0.0f, total - viewSize());
}

ScrollerCellView* Scroller::GetCellView(const std::string& templateName) {
    for (auto it = recycled_.begin(); it != recycled_.end(); ++it)
        if (*it && (*it)->cellIdentifier == templateName) {
            ScrollerCellView* cell = it->get();
            recycled_.erase(it);
            return cell;
        }
    RectTransform* c = content();
    GameObject* go = c ? Prefabs::Instantiate(templateName, c->transform()) : nullptr;
    if (!go) return nullptr;
    auto* cell = go->GetComponent<ScrollerCellView>();
    if (!cell) {
        Debug::LogError("Cell template " + templateName + " has no ScrollerCellView; one was added");
        cell = go->AddComponent<ScrollerCellView>();
    }
    if (!go->GetComponent<RectTransform>()) go->AddComponent<RectTransform>();
    if (cell->cellIdentifier.empty()) cell->cellIdentifier = templateName;
    return cell;
}

void Scroller::ReloadData() {
    const float keep = scrollPosition();
    // Recycle raises an event whose listener may scroll and so change active_, hence the loop over
    // a copy.
    for (const Ref<ScrollerCellView>& cell : std::vector<Ref<ScrollerCellView>>(active_))
        if (cell) Recycle(*cell);
    active_.clear();
    starts_.clear();
    ends_.clear();

    IScrollerDelegate* source = delegate();
    const int count = source ? std::max(0, source->GetNumberOfCells(*this)) : 0;
    // With paddingStart 10, spacing 5 and sizes 50 and 30, the cells span 10 to 60 and 65 to 95,
    // and no gap follows the last. UpdateCells' binary searches need both arrays ascending.
    float at = paddingStart;
    for (int i = 0; i < count; ++i) {
        starts_.push_back(at);
        at += std::max(0.0f, source->GetCellViewSize(*this, i));
        ends_.push_back(at);
        if (i + 1 < count) at += spacing;
    }
    if (RectTransform* c = content()) {
        // The content runs from the viewport's top (or left) edge, as long as its cells.
        if (vertical()) {
            c->SetAnchors({0, 1}, {1, 1});
            c->SetPivot({0.5f, 1});
        } else {
            c->SetAnchors({0, 0}, {0, 1});
            c->SetPivot({0, 0.5f});
        }
        c->SetSizeWithCurrentAnchors(vertical() ? 1 : 0, at + paddingEnd);
    }
    // Runs last because scrollSize needs the new ends_. A list that shrank pulls the position
    // back, say from 500 to 200, and the call also creates the views in range.
    SetScrollPosition(std::clamp(keep, 0.0f, scrollSize()));
}

void Scroller::JumpToDataIndex(int dataIndex) {
    if (starts_.empty()) return;
    const int index = std::clamp(dataIndex, 0, numberOfCells() - 1);
    if (ScrollRect* scroll = scrollRect()) scroll->StopMovement();
    // With a total of 1000 and a viewport of 300, a cell starting at 900 is scrolled to 700, the
    // furthest resting position.
    SetScrollPosition(std::clamp(starts_[index], 0.0f, scrollSize()));
}

std::vector<ScrollerCellView*> Scroller::activeCellViews() const {
    std::vector<ScrollerCellView*> out;
    for (const Ref<ScrollerCellView>& cell : active_)
        if (cell) out.push_back(cell.get());
    return out;
}

ScrollerCellView* Scroller::GetCellViewAtDataIndex(int dataIndex) const {
    for (const Ref<ScrollerCellView>& cell : active_)
        if (cell && cell->dataIndex() == dataIndex) return cell.get();
    return nullptr;
}

void Scroller::RefreshActiveCellViews() {
    for (ScrollerCellView* cell : activeCellViews()) cell->RefreshCellView();
}

// Leaves the entry in active_ for the caller to drop; the -1 set here is what UpdateCells'
// erase_if looks for.
void Scroller::Recycle(ScrollerCellView& cell) {
    cell.dataIndex_ = -1;
    cell.gameObject()->SetActive(false);
    recycled_.emplace_back(&cell);
    cellViewVisibilityChanged.Invoke(cell, false);
}

void Scroller::Place(ScrollerCellView& cell, int dataIndex) {
    RectTransform* rt = cell.GetComponent<RectTransform>();
    if (!rt) rt = cell.gameObject()->AddComponent<RectTransform>();
    if (rt->transform()->parent() != content()->transform()) rt->transform()->SetParent(content()->transform(), false);
    const float size = ends_[dataIndex] - starts_[dataIndex];
    if (vertical()) {
        rt->SetAnchors({0, 1}, {1, 1});
        rt->SetPivot({0.5f, 1});
        rt->SetSizeDelta({0, size});
        rt->SetAnchoredPosition({0, -starts_[dataIndex]});
    } else {
        rt->SetAnchors({0, 0}, {0, 1});
        rt->SetPivot({0, 0.5f});
        rt->SetSizeDelta({size, 0});
        rt->SetAnchoredPosition({starts_[dataIndex], 0});
    }
}

void Scroller::UpdateCells() {
    // A data source that scrolls from inside a callback is not followed; the next move updates.
    if (updating_ || !content()) return;
    updating_ = true;
    const float from = scrollPosition() - lookAhead, to = scrollPosition() + viewSize() + lookAhead;
    // Cells overlapping [from, to): the first whose end is past `from` up to the last starting before `to`.
    const int first = static_cast<int>(std::upper_bound(ends_.begin(), ends_.end(), from) - ends_.begin());
    // For cells 0-50, 50-100 and 100-150 and a range from 50 to 100, the first end past 50 is at
    // index 1 and the first start not before 100 is at index 2, so first and last are both 1. An
    // empty list gives 0 and -1, and the loop below does not run.
    const int last = static_cast<int>(std::lower_bound(starts_.begin(), starts_.end(), to) - starts_.begin()) - 1;

    for (const Ref<ScrollerCellView>& cell : std::vector<Ref<ScrollerCellView>>(active_))
        if (cell && (cell->dataIndex() < first || cell->dataIndex() > last)) Recycle(*cell);
    // Also drops views whose object was destroyed; the sort below dereferences each entry.
    std::erase_if(active_, [](const Ref<ScrollerCellView>& cell) { return !cell || !cell->active(); });

    IScrollerDelegate* source = delegate();
    for (int i = first; source && i <= last; ++i) {
        if (GetCellViewAtDataIndex(i)) continue;
        ScrollerCellView* cell = source->GetCellView(*this, i);
        // A null answer leaves a gap, and the delegate is asked again at the next update while the
        // cell is in range.
        if (!cell) continue;
        Place(*cell, i);
        cell->dataIndex_ = i;
        cell->gameObject()->SetActive(true);
        active_.emplace_back(cell);
        cellViewVisibilityChanged.Invoke(*cell, true);
    }
    // Scrolling back appends lower indices after higher ones.
    std::sort(active_.begin(), active_.end(), [](const auto& a, const auto& b) { return a->dataIndex() < b->dataIndex(); });
    updating_ = false;
}

} // namespace qt
