#pragma once
// Draws the kit's ads as windows in the game's window: a full-screen ad (splash, interstitial,
// rewarded video) as the house promotion picture with its countdown and close button over a
// veil that keeps taps from the game, and a banner as a strip on the screen's edge. The kit
// decides what is up; this only shows it and passes the player's taps back.

#include "core/Singleton.h"
#include "engine/Object.h"


namespace qt {

class Button;
class GameObject;
class RectTransform;
class Text;
class UIImage;

class AdWindow : public Singleton<AdWindow> {
public:
    /// Over the popups and the screen fader.
    static constexpr int SortingOrder = 30000;

    /// The kit type of the full-screen ad shown, or 0.
    int shownType() const { return shownType_; }
    bool bannerShown() const;

    void Update() override;

protected:
    void AwakeSingleton() override;

private:
    struct Window {
        Ref<GameObject> root;
        Ref<UIImage> picture;
        Ref<Text> countdown, caption;
        Ref<Button> close;
    };
    void BuildFullScreen();
    void BuildBanner();

    Window full_, banner_;
    Ref<RectTransform> bannerRect_;
    int shownType_ = 0;
};

} // namespace qt
