/*
 * Mirrors the kit's ad state into two prebuilt windows, one for full-screen ads and one for the
 * banner. Both are built inactive under a canvas of their own when the singleton awakes. Each
 * Update then asks the kit for its views, switches the windows on or off and refreshes their
 * contents. Taps go straight to the kit, so a window closes only when a later Update finds its ad
 * gone.
 */
#include "platform/AdWindow.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "korvat/korvat.h"
#include "platform/KVAds.h"
#include "platform/LocalPicture.h"

#include <cmath>

namespace qt {

namespace {
constexpr Vector2 PictureSize{640, 1000};
constexpr Vector2 BannerSize{750, 120};

// Labels take no raycasts, so a tap on the text goes to the panel behind it; the "×" would
// otherwise cover part of its own close button.
Text* Label(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size, int fontSize) {
    auto* text = RectTransform::Create(name, parent, anchor, position, size)->gameObject()->AddComponent<Text>();
    text->fontSize = fontSize;
    text->fontStyle = FontStyle::Bold;
    text->alignment = TextAnchor::MiddleCenter;
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    text->raycastTarget = false;
    return text;
}

UIImage* Panel(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size, Color color) {
    auto* image = RectTransform::Create(name, parent, anchor, position, size)->gameObject()->AddComponent<UIImage>();
    image->SetColor(color);
    return image;
}

/// The full-screen kind that is up: a splash, an interstitial or a video (one at a time).
int FullScreenUp(int showing) {
    // Type values start at 1 and mask bits at 0, so a kind of value 3 is tested with 1 << 2, which
    // is 4. Should several bits be set, the order of this list decides which one is shown.
    for (KVAds::Type type : {KVAds::Type::splash, KVAds::Type::interstitial, KVAds::Type::video})
        if (showing & 1 << (static_cast<int>(type) - 1)) return static_cast<int>(type);
    return 0;
}
} // namespace

// The canvas has to come first: both builders fetch it as child 0 of this transform. The banner is
// built before the full-screen window, which makes it the earlier sibling on the canvas.
void AdWindow::AwakeSingleton() {
    GameObject* canvasObject = GameObject::Create("AdCanvas");
    canvasObject->transform()->SetParent(transform(), false);
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>()->sortingOrder = SortingOrder;
    BuildBanner();
    BuildFullScreen();
}

void AdWindow::BuildFullScreen() {
    Transform* canvas = transform()->GetChild(0);
    RectTransform* root = RectTransform::Create("AdFullScreen", canvas);
    root->FillParent();
    // The veil takes every tap that misses the ad's own controls.
    root->gameObject()->AddComponent<UIImage>()->SetColor(Color(0, 0, 0, 0.82f));
    full_.root = root->gameObject();

    // The frame is 656 by 1016, which leaves a border of 8 units on each side of the 640 by 1000
    // picture.
    UIImage* frame = Panel("AdFrame", root->transform(), {0.5f, 0.5f}, {0, 0}, PictureSize + Vector2{16, 16},
                           Color::Hex(0xf4ecd8));
    frame->raycastTarget = false;
    UIImage* picture = Panel("AdPicture", root->transform(), {0.5f, 0.5f}, {0, 0}, PictureSize, Color::white());
    picture->preserveAspect = true;
    // The handler reads shownType_ at the moment of the tap, so one button serves all three
    // full-screen kinds; 0 means nothing is up and the tap is dropped.
    picture->gameObject()->AddComponent<Button>()->onClick.AddListener(
        [this] { if (shownType_) KVDesktop_clickAd(shownType_); });
    full_.picture = picture;

    UIImage* tag = Panel("AdTag", root->transform(), {0, 1}, {110, -60}, {160, 56}, Color(0, 0, 0, 0.6f));
    tag->raycastTarget = false;
    Label("Text", tag->transform(), {0.5f, 0.5f}, {0, 0}, {160, 56}, 28)->text = "广告";

    UIImage* count = Panel("AdCountdown", root->transform(), {1, 1}, {-200, -60}, {120, 56}, Color(0, 0, 0, 0.6f));
    count->raycastTarget = false;
    full_.countdown = Label("Text", count->transform(), {0.5f, 0.5f}, {0, 0}, {120, 56}, 30);

    UIImage* close = Panel("AdClose", root->transform(), {1, 1}, {-70, -60}, {80, 80}, Color::Hex(0xd8452e));
    Label("Text", close->transform(), {0.5f, 0.5f}, {0, 2}, {80, 80}, 44)->text = "×";
    full_.close = close->gameObject()->AddComponent<Button>();
    // This only asks the kit to close the ad. The window itself goes when Update next sees the
    // kind's bit cleared.
    full_.close->onClick.AddListener([this] { if (shownType_) KVDesktop_closeAd(shownType_); });

    full_.caption = Label("AdCaption", root->transform(), {0.5f, 0}, {0, 90}, {700, 60}, 30);
    root->gameObject()->SetActive(false);
}

void AdWindow::BuildBanner() {
    Transform* canvas = transform()->GetChild(0);
    // A dark strip across the screen: the promotion's picture at its left, an invitation beside
    // it and the ad tag at its right. The whole strip is the ad's click.
    UIImage* strip = Panel("AdBanner", canvas, {0.5f, 0}, {0, BannerSize.y / 2}, BannerSize, Color::Hex(0x2b2440, 0.94f));
    strip->gameObject()->AddComponent<Button>()->onClick.AddListener(
        [] { KVDesktop_clickAd(static_cast<int>(KVAds::Type::banner)); });
    UIImage* picture = Panel("AdPicture", strip->transform(), {0, 0.5f}, {70, 0}, {100, 104}, Color::white());
    picture->preserveAspect = true;
    // The picture lets taps through to the strip, whose button is the only one in the banner.
    picture->raycastTarget = false;
    Label("AdInvitation", strip->transform(), {0.5f, 0.5f}, {10, 0}, {420, 60}, 32)->text = "精品游戏推荐 · 点击了解";
    UIImage* tag = Panel("AdTag", strip->transform(), {1, 1}, {-52, -20}, {80, 32}, Color(0, 0, 0, 0.5f));
    tag->raycastTarget = false;
    Label("Text", tag->transform(), {0.5f, 0.5f}, {0, 0}, {80, 32}, 20)->text = "广告";
    banner_.root = strip->gameObject();
    banner_.picture = picture;
    // Kept because Update moves the strip between the top and bottom edges.
    bannerRect_ = strip->gameObject()->GetComponent<RectTransform>();
    strip->gameObject()->SetActive(false);
}

// The null test covers a call made before the banner is built.
bool AdWindow::bannerShown() const { return banner_.root && banner_.root->activeSelf(); }

void AdWindow::Update() {
    // Every kind's view in one call: each call waits for the kit's thread.
    KVAdView views[4]{};
    // The result is a bit mask of the kinds now up, while the array holds each kind's details at
    // its type value minus 1.
    const int showing = KVDesktop_getAdViews(views, 4);
    shownType_ = FullScreenUp(showing);
    // SetActive is called only on a change, not on each frame.
    if (full_.root->activeSelf() != (shownType_ != 0)) full_.root->SetActive(shownType_ != 0);
    if (shownType_) {
        const KVAdView& view = views[shownType_ - 1];
        full_.picture->sprite = LocalPicture::Load(view.picture);
        // Rounding up shows 5 for 4.2 seconds left, and 0 appears only once no time remains.
        const int seconds = static_cast<int>(std::ceil(view.secondsLeft));
        full_.countdown->text = seconds > 0 ? std::to_string(seconds) : "0";
        // The button stays hidden until the kit reports the ad closable, so the player cannot ask
        // for the close earlier.
        full_.close->gameObject()->SetActive(view.closable != 0);
        const bool video = shownType_ == static_cast<int>(KVAds::Type::video);
        // Only a video has a caption; the other kinds clear it, since the same label may still
        // hold the text of an earlier video.
        full_.caption->text = !video ? "" : view.completed ? "奖励已获得，可以关闭" : "看完视频即可获得奖励";
    }

    const KVAdView& bannerView = views[static_cast<int>(KVAds::Type::banner) - 1];
    const bool banner = (showing & 1 << (static_cast<int>(KVAds::Type::banner) - 1)) != 0;
    if (banner_.root->activeSelf() != banner) banner_.root->SetActive(banner);
    if (banner) {
        banner_.picture->sprite = LocalPicture::Load(bannerView.picture);
        // The edge is read afresh each frame, so a banner can change sides while it is up.
        const bool top = bannerView.position == static_cast<int>(KVAds::Position::top);
        const Vector2 anchor = top ? Vector2{0.5f, 1} : Vector2{0.5f, 0};
        bannerRect_->SetAnchors(anchor, anchor);
        // The offset points inward from the chosen edge: -60 from the top, +60 from the bottom.
        bannerRect_->SetAnchoredPosition({0, top ? -BannerSize.y / 2 : BannerSize.y / 2});
    }
}

} // namespace qt
