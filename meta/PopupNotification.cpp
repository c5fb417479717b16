/*
 * Fills a notice's texts and closes it through one path, Cancel, which hands cancelCallback to
 * CloseOnce for button and back key alike.
 */
#include "meta/PopupNotification.h"

#include "engine/ui/Text.h"

namespace qt {

void PopupNotification::SetText(const std::string& titleText, const std::string& message) {
    if (title) title->text = titleText;
    if (messageText) messageText->text = message;
    isBtnClicked = false;
}

void PopupNotification::Update() {
    if (BackKeyPressed()) Cancel();
}

void PopupNotification::Cancel() { CloseOnce(cancelCallback); }

} // namespace qt
