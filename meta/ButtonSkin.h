#pragma once
// One entry of the skin list: the skin's picture on a tile, highlighted while it is the one
// previewed.

#include "engine/Behaviour.h"

namespace qt {

class ButtonSkin : public Behaviour {
public:
    /// The highlight, shown while selected.
    Ref<GameObject> selectedBG;
    bool isSelected = false;
    int skinIndex = 0;
    int price = 0;

    /// Stores the flag and shows or hides the highlight.
    void SetSelected(bool selected);
};

} // namespace qt
