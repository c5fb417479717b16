/*
 * Keeps the selection flag and the optional highlight object in step.
 */
#include "meta/ButtonSkin.h"

#include "engine/GameObject.h"

namespace qt {

void ButtonSkin::SetSelected(bool selected) {
    isSelected = selected;
    if (selectedBG) selectedBG->SetActive(selected);
}

} // namespace qt
