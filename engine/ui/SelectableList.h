#pragma once
// The world's enabled buttons and toggles. What a control shows changes with a UI change (which
// moves UiStamp) or a pointer event (shown at once by the handler), so their states are brought up
// to date after Update only in the frames the stamp moved, instead of each control asking every frame.

#include "engine/World.h"

#include <vector>

namespace qt {

class Selectable;

/// Registry of the enabled selectables of one world. Selectables add and remove themselves.
class SelectableList final : public WorldSystem {
public:
    /// Its place in the frame loop.
    static constexpr SystemOrder order = SystemOrder::SelectableList;
    /// Made by World::System on first use.
    explicit SelectableList(World&) {}

    /// Called by Selectable::OnEnable and OnDisable.
    void Add(Selectable& selectable);
    void Remove(Selectable& selectable);

    /// Shows each control's current state when the UI changed since the last time.
    void AfterUpdate() override;

private:
    std::vector<Selectable*> selectables_;
    unsigned long long shownAt_ = ~0ull;
};

} // namespace qt
