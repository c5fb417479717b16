#pragma once
// The energy popup: opened from the map's energy display to get energy ("Buy Energy"), or when a
// level cannot start for want of energy ("Oops!"). It offers a rewarded video and asking a friend.

#include "engine/Object.h"
#include "meta/PopupAnim.h"

namespace qt {

class Text;

class PopupSuggestEnergyController : public PopupAnim {
public:
    Ref<Text> suggestEnergyText, title;

    /// Re-arms the buttons; the get-energy wording with isBuy, the out-of-energy wording without.
    void SetText(bool isBuy);
    /// Once: closes, reports the offer taken and says that no video is available.
    void WatchVideo();
    /// Reports the offer taken; the popup stays open.
    void AskFriendBtn();
    /// Once: closes. Also the back key.
    void ClosePopup();

    void Update() override;

private:
    const char* Action() const;

    bool _isBuy = false;
};

} // namespace qt
