#pragma once
// The maker's in-house promotions in a scene: a start-up picture once a run, a promotion icon, and
// the promotion panel with its carousel. Which promotion and whether any shows come from the kit's
// remote settings "kpntj" (start-up picture) and "tcntj" (icon and panel). The banner ad is asked
// for once, at the first frame where neither the panel nor the start-up picture is up.

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "platform/InPromotion.h"

#include <memory>
#include <string>
#include <vector>

namespace qt {

class GameObject;
class Sprite;
class UIImage;

class NewInPromotions : public Behaviour {
public:
    /// Seconds the start-up picture stays before it hides itself.
    static constexpr double PictureSeconds = 5;
    /// Seconds after the start before the carousel is built.
    static constexpr double CarouselDelay = 0.5;
    /// Canvas units between two page dots.
    static constexpr float DotSpacing = 40;

    /// The last one created.
    static NewInPromotions* Instance();

    Ref<UIImage> mInpromotions_Icon;
    Ref<UIImage> mInpromotions_Picture;
    /// The close button shown with the panel opened from the icon.
    Ref<UIImage> Cancel_GD;
    Ref<UIImage> blackBack;
    /// The promotion panel with the carousel.
    Ref<GameObject> mInpromotions_TC;
    /// The panel's quit / stay pair.
    Ref<GameObject> Judge;
    /// The carousel strip (carries Drag).
    Ref<GameObject> content;
    std::vector<InPromotion> InPromotionList;
    /// The "Active" page dots, one per promotion.
    std::vector<Ref<GameObject>> indicators;
    float pictureRate = 1;
    std::shared_ptr<Sprite> unactive2D;
    std::shared_ptr<Sprite> active2D;
    float pictureInterval = 0;
    int Icon_Value = 0;
    int Picture_Value = 0;
    bool getImage = false, pointBool = false, load = false, getImageKP = false, bannerBool = false;
    /// Real time the start-up picture was shown; real time of the first frame.
    double dt = 0, waitdt = 0;

    /// The start-up picture (once a run).
    void GetInPromotions_KP();
    /// The promotion icon.
    void GetInPromotions_GD();
    /// The promotion panel with its quit / stay pair (also the desktop key Q).
    void GetInPromotions_TC();
    /// Only the dot of the current promotion is drawn.
    void UpdateIndicators();
    /// The icon was clicked: the panel opens on the current promotion.
    void IconToggleEvent();
    void PictureEvent(int index);
    void TCPictureEvent();
    void KPPictureEvent();
    void HidePicture();
    /// The panel closes and the icon moves on to the next promotion.
    void CancelGD();
    /// "Quit" on the panel.
    void OKEvent();
    /// "Stay" on the panel.
    void NOEvent();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    /// The promotion index a setting of 1 (random) or 2 (the first) picks; others keep `current`.
    int Choose(int setting, int current) const;
    /// Puts the local picture `path` on `target`, then hides the backdrop and shows the icon when
    /// it has a picture and both promotion settings are on.
    void LoadPicture(const std::string& path, const Ref<UIImage>& target);
    /// The current promotion's icon on the icon.
    void LoadIcon();
    void OpenCurrent();
    void BuildCarousel();
    static void Show(const Ref<UIImage>& image, bool visible);
    static bool Visible(const Ref<UIImage>& image);
};

} // namespace qt
