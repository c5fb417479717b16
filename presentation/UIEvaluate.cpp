/*
 * Connects the two answers to their actions; the "Go" handler holds a Ref and does nothing once
 * the panel is gone.
 */
#include "presentation/UIEvaluate.h"

#include "platform/GoToEvaluate.h"

namespace qt {

void UIEvaluate::Start() {
    UIScene::Start();
    Ref<UIEvaluate> self(this);
    OnClick("Go", [self] {
        if (!self) return;
        if (auto* visit = self->gameObject()->GetComponent<GoToEvaluate>()) visit->GoEvluateButtonEvent();
    });
    HideOnClick("No");
}

} // namespace qt
