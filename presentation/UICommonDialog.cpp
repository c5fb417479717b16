/*
 * Records each dialog in a file-wide Ref as it awakes, for Instance to return, and connects
 * "Cancel" after the base scene's Start.
 */
#include "presentation/UICommonDialog.h"

#include "engine/ui/Text.h"

namespace qt {

namespace {
Ref<UICommonDialog> instance;
} // namespace

UICommonDialog* UICommonDialog::Instance() { return instance.get(); }

void UICommonDialog::Awake() {
    UIScene::Awake();
    instance = Ref<UICommonDialog>(this);
}

void UICommonDialog::Start() {
    UIScene::Start();
    HideOnClick("Cancel");
}

} // namespace qt
