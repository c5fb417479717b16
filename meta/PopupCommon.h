#pragma once
// The one-button message popup ("恭喜获得30金币！", "请检查网络或稍后再试！"): callers put the message
// into the text of the last one created, then open it through PopupManager::OpenCommon().

#include "engine/Object.h"
#include "meta/PopupAnim.h"

#include <functional>

namespace qt {

class Text;

class PopupCommon : public PopupAnim {
public:
    /// The last one created.
    static PopupCommon* Instance();

    /// Called once when the popup is closed.
    std::function<void()> cancelCallback;
    /// The message.
    Ref<Text> commonTxt;

    /// Sets the message (a shortcut for commonTxt).
    void SetText(const std::string& message);
    /// Once per opening: the callback, then the close animation. Also the back key.
    void Cancel();

    void Awake() override;
    void Update() override;
};

} // namespace qt
