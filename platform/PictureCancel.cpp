/*
 * Routes a click on the close button to CancelGD of the newest promotions object, or does nothing
 * when there is none.
 */
#include "platform/PictureCancel.h"

#include "engine/ui/Button.h"
#include "platform/NewInPromotions.h"

namespace qt {

void PictureCancel::Start() {
    if (!button) return;
    button->onClick.AddListener([self = Ref<PictureCancel>(this)] {
        if (self) self->CancelEvent();
    });
}

void PictureCancel::CancelEvent() {
    if (NewInPromotions* promotions = NewInPromotions::Instance()) promotions->CancelGD();
}

} // namespace qt
