#include "engine/ui/SelectableList.h"

#include "engine/ui/Selectable.h"
#include "engine/ui/UiStamp.h"

#include <algorithm>

namespace qt {

void SelectableList::Add(Selectable& selectable) {
    if (std::find(selectables_.begin(), selectables_.end(), &selectable) == selectables_.end())
        selectables_.push_back(&selectable);
}

void SelectableList::Remove(Selectable& selectable) { std::erase(selectables_, &selectable); }

void SelectableList::AfterUpdate() {
    if (UiStamp::Now() == shownAt_) return;
    for (Selectable* selectable : selectables_) selectable->ShowState();
    // The tints just set moved the stamp too, and they change no control's state.
    shownAt_ = UiStamp::Now();
}

} // namespace qt
