#pragma once
// The rating popup: the offer to rate the game in the store. Its "go" button starts the rating
// visit (GoToEvaluate on the same object); coming back from the store closes it.

#include "meta/PopupAnim.h"

#include <functional>

namespace qt {

class PopupEvaluate : public PopupAnim {
public:
    /// The last one created.
    static PopupEvaluate* Instance();

    /// Called once when the popup is closed.
    std::function<void()> cancelCallback;

    /// Once per opening: the callback, then the close animation. Also the back key.
    void Cancel();

    void Awake() override;
    void Update() override;
};

} // namespace qt
