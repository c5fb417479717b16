#pragma once
// A notice with a title, a message and one close button; the back key closes it too.

#include "engine/Object.h"
#include "meta/PopupAnim.h"

#include <functional>
#include <string>

namespace qt {

class Text;

class PopupNotification : public PopupAnim {
public:
    Ref<Text> title, messageText;
    /// Called once when the notice is closed.
    std::function<void()> cancelCallback;

    /// Sets both texts and re-arms the button.
    void SetText(const std::string& titleText, const std::string& message);
    /// Once per opening: the callback, then the close animation.
    void Cancel();

    /// The back key acts as Cancel.
    void Update() override;
};

} // namespace qt
