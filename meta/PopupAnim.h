#pragma once
// The common open and close animation of every popup: the dimming background "BG" fades in to
// 0.7 while the dialog body "Popup" pops up with an overshoot and the title "Title" follows a
// little later; closing plays it backwards in 0.5 s. A popup without those three children opens
// and closes at once.
//
// Every popup's behaviour derives from this class. Opening starts when the popup's object becomes
// active (OnEnable), which also re-arms the popup's click guard.

#include "engine/Behaviour.h"

#include <functional>

namespace qt {

class PopupAnim : public Behaviour {
public:
    static constexpr float BackgroundAlpha = 0.7f;
    /// Seconds of the close animation; the popup is hidden or destroyed at its end.
    static constexpr float CloseSeconds = 0.5f;

    /// Makes `parent` active and plays the open animation on its children.
    static void OpenPopup(GameObject* parent);
    /// Plays the close animation, then makes `parent` inactive and calls `callback` (if any).
    void DeactivePopupAnim(GameObject* parent, std::function<void()> callback = {});
    /// Plays the close animation, then destroys `parent` (popups made from a template).
    void DestroyPopupAnim(GameObject* parent);

    /// True from the start of the close animation until the popup opens again.
    bool isClosing() const { return isClosing_; }
    /// The back key went down this frame and this popup is the open one drawn on top, so one press
    /// closes one popup.
    bool BackKeyPressed() const;

    /// Plays the open animation and re-arms the click guard.
    void OnEnable() override;

protected:
    /// The button guard: each button acts once per opening.
    bool isBtnClicked = false;
    /// Arms the guard; false when it was armed already (the press is ignored).
    bool TakeClick() {
        if (isBtnClicked) return false;
        isBtnClicked = true;
        return true;
    }

    /// The usual close button: once per opening, `callback` (if any), then the close animation.
    /// False when the guard was armed already.
    bool CloseOnce(const std::function<void()>& callback = {});

private:
    /// The close animation, then `done`.
    void CloseAnimation(GameObject* parent, std::function<void()> done);

    bool isClosing_ = false;
};

} // namespace qt
