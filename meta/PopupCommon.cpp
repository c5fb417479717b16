/*
 * Awake stores the newest popup in a function-local static that Instance() reads, so a later popup
 * replaces an earlier one, and the back key closes through Cancel.
 */
#include "meta/PopupCommon.h"

#include "engine/ui/Text.h"

namespace qt {

namespace {
Ref<PopupCommon>& TheInstance() {
    static Ref<PopupCommon> instance;
    return instance;
}
} // namespace

PopupCommon* PopupCommon::Instance() { return TheInstance().get(); }

void PopupCommon::Awake() { TheInstance() = Ref<PopupCommon>(this); }

void PopupCommon::SetText(const std::string& message) {
    if (commonTxt) commonTxt->text = message;
}

void PopupCommon::Update() {
    if (BackKeyPressed()) Cancel();
}

void PopupCommon::Cancel() { CloseOnce(cancelCallback); }

} // namespace qt
