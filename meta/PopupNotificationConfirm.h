#pragma once
// A question with a title, a message, a confirm and a cancel button; the back key cancels. Each
// button acts once per opening, so a double press confirms once.

#include "engine/Object.h"
#include "meta/PopupAnim.h"

#include <functional>
#include <string>

namespace qt {

class Text;

class PopupNotificationConfirm : public PopupAnim {
public:
    Ref<Text> title, messageText;
    std::function<void()> confirmCallback, cancelCallback;

    /// Sets both texts and re-arms the buttons.
    void SetText(const std::string& titleText, const std::string& message);
    /// Once per opening: the confirm callback, close, the coin sound.
    void Confirm();
    /// Once per opening: the cancel callback, close, ButtonClose.
    void Cancel();

    /// The back key acts as Cancel.
    void Update() override;
};

} // namespace qt
