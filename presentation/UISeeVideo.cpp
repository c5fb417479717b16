/*
 * Wires the panel's close button after the base has registered its widgets.
 */
#include "presentation/UISeeVideo.h"

namespace qt {

void UISeeVideo::Start() {
    UIScene::Start();
    HideOnClick("Cancel");
}

} // namespace qt
