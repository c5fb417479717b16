#include "presentation/UISceneWidget.h"

#include "engine/Time.h"

namespace qt {

void UISceneWidget::OnPointerClick(PointerEventData&) {
    // Real time, so a click guard also holds while the game's time stands still.
    const double now = Time::realtimeSinceStartupAsDouble();
    if (now - OnClickTime < Throughtime) return;
    OnClickTime = now;
    onClick.Invoke();
}

} // namespace qt
