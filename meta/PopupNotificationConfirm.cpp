/*
 * Fills a two-button question and routes each answer, with its callback, through CloseOnce. The
 * sounds depend on its result, so a refused press stays silent.
 */
#include "meta/PopupNotificationConfirm.h"

#include "engine/ui/Text.h"
#include "presentation/SoundManager.h"

namespace qt {

void PopupNotificationConfirm::SetText(const std::string& titleText, const std::string& message) {
    if (title) title->text = titleText;
    if (messageText) messageText->text = message;
    // An instance shown again would otherwise still carry the press that closed it.
    isBtnClicked = false;
}

void PopupNotificationConfirm::Update() {
    if (BackKeyPressed()) Cancel();
}

void PopupNotificationConfirm::Confirm() {
    if (CloseOnce(confirmCallback)) SoundManager::Instance()->PlaySound(SoundID::Coin, SoundType::Replace);
}

void PopupNotificationConfirm::Cancel() {
    if (CloseOnce(cancelCallback)) SoundManager::Instance()->PlaySound(SoundID::ButtonClose, SoundType::Replace);
}

} // namespace qt
