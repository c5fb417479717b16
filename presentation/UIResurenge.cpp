/*
 * Wires the panel's close button after the base has registered its widgets.
 */
#include "presentation/UIResurenge.h"

namespace qt {

void UIResurenge::Start() {
    UIScene::Start();
    HideOnClick("Cancel");
}

} // namespace qt
