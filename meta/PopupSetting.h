#pragma once
// The settings popup inside a level: the level stands still while it is open. Besides the
// switches it replays the level, quits to the map and starts the opening tutorial.

#include "meta/SettingPopup.h"

namespace qt {

class PopupSetting : public SettingPopup {
public:
    /// Once: closes; the level goes on afterwards unless the in-level menu or a tutorial prompt
    /// still holds it. Also the back key.
    void ClosePopup() override;
    /// To the map, counted as a quit of the level; the opening tutorial counts as done from now on.
    void Quit();
    void PlayTutorial();
    /// The level's popup has no sign-in.
    void FBButtonClick() {}

    /// Opens and pauses the level.
    void OnEnable() override;
};

} // namespace qt
