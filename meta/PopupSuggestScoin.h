#pragma once
// The coin popup: opened from a coin button to get coins, or when something costs more than the
// balance, saying how many coins are missing. It offers free coins for a video and asking a
// friend. Closing it inside a level resumes the game.

#include "engine/Object.h"
#include "meta/InsufficientType.h"
#include "meta/PopupAnim.h"

namespace qt {

class Text;

class PopupSuggestScoin : public PopupAnim {
public:
    Ref<Text> messageText, title;

    /// With isBuy the get-coins wording; else "金币不足" and the message for `type`, filled with
    /// the missing amount `value` (None keeps the message).
    void SetText(int value, bool isBuy, InsufficientType type);
    /// The free-coins offer: a rewarded video when one is ready, else a message saying so.
    void FreeScoin();
    void AskFriendBtn();
    /// Resumes a paused level (every time), then once: closes. Also the back key.
    void ClosePopup();

    void Update() override;

private:
    bool _isBuy = false;
    InsufficientType _type = InsufficientType::None;
};

} // namespace qt
