/*
 * Sizes and places each active child that has a RectTransform, again on every LateUpdate, so a
 * position or size set on a cell elsewhere is overwritten.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

namespace qt {

void GridLayoutGroup::SetLayout() {
    std::vector<RectTransform*> cells;
    for (Transform* child : transform()->children())
        if (child->gameObject()->activeSelf())
            if (auto* rect = child->gameObject()->GetComponent<RectTransform>()) cells.push_back(rect);
    if (cells.empty()) return;
    const int columns = std::max(1, constraintCount);
    const int count = static_cast<int>(cells.size());
    // Rounds up: 7 cells in 3 columns take 3 rows.
    const int rows = (count + columns - 1) / columns;
    // A single short row is centred by its own length: 2 cells in 3 columns with a step of 100
    // start at x = -50.
    const int used = std::min(count, columns);
    const Vector2 step = cellSize + spacing;
    // The block of cells is centred on the rectangle's middle.
    const Vector2 first{-(used - 1) * step.x / 2, (rows - 1) * step.y / 2};
    for (int i = 0; i < count; ++i) {
        RectTransform* cell = cells[static_cast<std::size_t>(i)];
        cell->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        cell->SetSizeDelta(cellSize);
        cell->SetAnchoredPosition({first.x + (i % columns) * step.x, first.y - (i / columns) * step.y});
    }
}

void GridLayoutGroup::LateUpdate() { SetLayout(); }

} // namespace qt
