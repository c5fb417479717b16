#pragma once
// The booster confirmation inside a level: "use this booster for N coins?". Confirming pays and,
// once the popup has closed, closes the in-level menu and runs the booster. During the booster
// tutorial the player must confirm: cancel and the back key do nothing.

#include "engine/Object.h"
#include "meta/PopupAnim.h"
#include "play/ToolkitType.h"

#include <functional>

namespace qt {

class Text;

class PopupToolkitConfirm : public PopupAnim {
public:
    Ref<Text> title, messageText;
    /// The tutorial's hint on the confirm button.
    Ref<GameObject> tutorialToolkit;
    int cost = 0;

    /// Re-arms the buttons; the price message for `value`; remembers the booster.
    void SetText(int value, ToolkitType type);
    /// What runs after a confirmed purchase.
    void SetCallback(std::function<void()> callback) { _callback = std::move(callback); }
    /// Once: pays, finishes the booster tutorial if it runs, closes; then the menu closes and
    /// the booster runs.
    void Confirm();
    /// Once, outside the booster tutorial: closes. Also the back key.
    void Cancel();
    /// The help of the remembered booster.
    void Help();
    void ShowTutorial(bool enable);

    ToolkitType type() const { return _type; }

    void Update() override;

private:
    static bool IsTutorialRunning();

    std::function<void()> _callback;
    ToolkitType _type = ToolkitType::TOOLKIT_REVERSE_FOOD;
};

} // namespace qt
