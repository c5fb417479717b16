#pragma once
// Lays its active children out in rows of equal cells, left to right and top to bottom, centred
// in its rectangle: lists whose length is only known at run time.

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace qt {

class GridLayoutGroup : public Behaviour {
public:
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    /// Cells per row (at least 1).
    int constraintCount = 3;

    /// Places the children now.
    void SetLayout();
    /// Children added since the last frame find their place before the frame is drawn.
    void LateUpdate() override;
};

} // namespace qt
