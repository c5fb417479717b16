/*
 * The latest popup to wake becomes the one Instance() returns, and the back key closes it through
 * Cancel, sharing CloseOnce with other callers.
 */
#include "meta/PopupEvaluate.h"

#include "engine/Object.h"

namespace qt {

namespace {
Ref<PopupEvaluate>& TheInstance() {
    static Ref<PopupEvaluate> instance;
    return instance;
}
} // namespace

PopupEvaluate* PopupEvaluate::Instance() { return TheInstance().get(); }

void PopupEvaluate::Awake() { TheInstance() = Ref<PopupEvaluate>(this); }

void PopupEvaluate::Update() {
    if (BackKeyPressed()) Cancel();
}

void PopupEvaluate::Cancel() { CloseOnce(cancelCallback); }

} // namespace qt
