#pragma once
// The popup layer: every dialog and prompt of the game is a child of this persistent object. The
// popups and prompts come with the popup work; until then opening one does nothing visible.

#include "core/Singleton.h"

namespace qt {

class PopupManager : public Singleton<PopupManager> {
public:
    /// The prompt shown before the snake starts.
    void ShowTapToPlay();
    void HideTapToPlay();
    /// The prompt shown after a life is lost.
    void ShowTapToReturn();
    void HideTapToReturn();
    /// The level-finished popup.
    void OpenPopupFinishLevel();
};

} // namespace qt
