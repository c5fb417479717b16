#pragma once
// The notice after a rewarded video: "You have earned N coins for watching ads!". It plays its
// own closing animation and hides itself at its end.

#include "engine/Behaviour.h"
#include "engine/Object.h"

#include <string>

namespace qt {

class Text;

class PopupShowAdsComplete : public Behaviour {
public:
    /// The animator state the close trigger leads to; the notice hides when it ends.
    static constexpr const char* ClosingState = "Closing";

    Ref<Text> messageText;

    /// The reward message, and its analytics event.
    void SetText(int value, const std::string& type);
    /// Plays the closing animation and ButtonClose.
    void Cancel();
    /// Hides the notice (the end of its closing animation).
    void DeactivePopup();

    /// Listens for the end of the closing state.
    void Awake() override;
};

} // namespace qt
