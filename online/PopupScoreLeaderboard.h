#pragma once
// The leaderboard popup opened from the map (overall scores or overall stars): made anew from its
// template at each opening, destroyed when it closes.

#include "meta/PopupAnim.h"

namespace qt {

class PopupScoreLeaderboard : public PopupAnim {
public:
    /// The back key closes it.
    void Update() override;
    /// Once: the close animation, then the popup is destroyed; plays ButtonClose.
    void CloseBtn();
    /// A button of the popup pressed.
    void OnButtonPress();
};

} // namespace qt
