/*
 * Builds the promotions canvas from an icon, a hidden panel and a start-up picture, all tied to
 * one NewInPromotions component. The component is added first, because each builder binds buttons
 * to its methods and stores handles to the new objects in its fields. Register has to run before
 * the page and dot templates are instantiated, as Build makes only the empty strip and dot
 * holders.
 */
#include "app/PromotionsLayer.h"

#include "app/PopupWidgets.h"
#include "app/UiLabel.h"
#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "platform/Drag.h"
#include "platform/NewInPromotions.h"
#include "platform/PictureCancel.h"

namespace qt {

namespace {

using W = PopupWidgets;

constexpr Vector2 PictureSize{560, 840};

/// A button that calls `method` of the scene's promotions.
void Bind(GameObject* go, NewInPromotions* promotions, void (NewInPromotions::*method)()) {
    // A close button already carries a Button, so that one is reused and gets the handler; a plain
    // image gets a new one. The handler goes through a weak handle and does nothing once the
    // component is gone.
    Button* button = go->GetComponent<Button>();
    if (!button) button = go->AddComponent<Button>();
    button->onClick.AddListener(W::Call(promotions, method));
}

// Fills the parent with a flat dark sheet. The alpha sets only how dark it looks: at 0 it is
// invisible but still a raycast target.
UIImage* Backdrop(const std::string& name, Transform* parent, float alpha) {
    RectTransform* rect = RectTransform::Create(name, parent);
    rect->FillParent();
    auto* image = rect->gameObject()->AddComponent<UIImage>();
    image->SetColor(Color(0.03f, 0.02f, 0.08f, alpha));
    image->raycastTarget = true; // keeps taps from the menu below
    return image;
}

void RegisterDot(const char* name, Color tint, float size) {
    // The tint and size are captured by value, since the builder runs after RegisterDot has
    // returned.
    Prefabs::Register(name, [tint, size](GameObject& root) {
        root.AddComponent<RectTransform>()->SetSizeDelta({size, size});
        auto* image = root.AddComponent<UIImage>();
        image->sprite = W::Art("UI/Common", "round_button");
        image->SetColor(tint);
    });
}

/// The start-up picture: the promotion's banner, tapped to open it, with a close button.
void BuildStartPicture(Transform* root, NewInPromotions* promotions) {
    UIImage* backdrop = Backdrop("BlackBack", root, 0.75f);
    backdrop->gameObject()->SetActive(false); // only while the start-up picture loads
    promotions->blackBack = Ref<UIImage>(backdrop);
    UIImage* picture = W::Image("StartPicture", root, {0.5f, 0.5f}, {0, 0}, PictureSize, nullptr);
    picture->raycastTarget = true;
    Bind(picture->gameObject(), promotions, &NewInPromotions::KPPictureEvent);
    // CloseButton gets an empty action, and Bind then adds HidePicture to the Button it made. The
    // button is a child of the picture, so it goes away with it.
    Bind(W::CloseButton(picture->transform(), {})->gameObject(), promotions, &NewInPromotions::HidePicture);
    promotions->mInpromotions_Picture = Ref<UIImage>(picture);
}

/// The panel: the carousel in a masked window, the page dots, the close button (opened from the
/// icon) and the quit / stay pair (opened on its own).
void BuildPanel(Transform* root, NewInPromotions* promotions) {
    RectTransform* panel = RectTransform::Create("InPromotionsTC", root);
    panel->FillParent();
    Backdrop("BG", panel->transform(), 0.7f);
    UIImage* frame = W::Image("Popup", panel->transform(), {0.5f, 0.5f}, {0, 10}, {680, 1160}, W::Art("UI/Common", "popup_frame"));
    frame->type = ImageType::Sliced;
    frame->preserveAspect = false;
    frame->raycastTarget = true;
    Transform* body = frame->transform();
    UiLabel::Add("Title", body, {0.5f, 1}, {0, -62}, {560, 70}, "精品推荐", 46, Color::Hex(0x7a4a1c));

    // The window is 580 by 860, the picture size plus 20 each way, which leaves a margin of 10
    // around a centred page before the mask cuts it.
    RectTransform* window = RectTransform::Create("Window", body, {0.5f, 0.5f}, {0, 40}, {PictureSize.x + 20, PictureSize.y + 20});
    window->gameObject()->AddComponent<RectMask2D>();
    RectTransform* strip = RectTransform::Create("Content", window->transform(), {0.5f, 0.5f}, {0, 0}, PictureSize);
    auto* drag = strip->gameObject()->AddComponent<Drag>();
    promotions->content = Ref<GameObject>(strip->gameObject());

    // Both holders have the same place and size, so a dot in one can lie exactly over a dot in the
    // other.
    for (const char* holder : {"unactive", "active"})
        RectTransform::Create(holder, body, {0.5f, 0.5f}, {0, -420}, {300, 30});

    GameObject* cancel = W::CloseButton(body, {})->gameObject();
    cancel->name = "Cancel_GD";
    // No click handler is bound here; the button is handed to PictureCancel instead.
    cancel->AddComponent<PictureCancel>()->button = Ref<Button>(cancel->GetComponent<Button>());
    promotions->Cancel_GD = Ref<UIImage>(cancel->GetComponent<UIImage>());

    RectTransform* judge = RectTransform::Create("Judge", body, {0.5f, 0}, {0, 90}, {600, 110});
    W::LabelButton("OK", judge->transform(), {-150, 0}, {260, 96}, "button_orange", "UI/Common", "icon_home", "退出游戏",
                   W::Call(promotions, &NewInPromotions::OKEvent));
    W::LabelButton("NO", judge->transform(), {150, 0}, {260, 96}, "button_green", "UI/Popup", "icon_check", "再玩一会",
                   W::Call(promotions, &NewInPromotions::NOEvent));
    promotions->Judge = Ref<GameObject>(judge->gameObject());

    // Taps wait while the strip turns.
    UIImage* back = Backdrop("Back", panel->transform(), 0);
    // The sheet is made after the frame, is fully clear and starts inactive; Drag holds the handle
    // to it.
    drag->back = Ref<GameObject>(back->gameObject());
    back->gameObject()->SetActive(false);

    promotions->mInpromotions_TC = Ref<GameObject>(panel->gameObject());
    panel->gameObject()->SetActive(false);
}

} // namespace

void PromotionsLayer::Register() {
    Prefabs::Register("Picture", [](GameObject& root) {
        root.AddComponent<RectTransform>()->SetSizeDelta(PictureSize);
        root.AddComponent<UIImage>()->raycastTarget = true; // the strip hears drags through it
    });
    // The active dot is larger, 30 against 26, so it covers a plain dot at the same spot.
    RegisterDot("UnActive", Color(1, 1, 1, 0.45f), 26);
    RegisterDot("Active", Color::Hex(0xff8a3d), 30);
}

void PromotionsLayer::Build() {
    Canvas* canvas = Canvas::Create("Promotions", SortingOrder);
    Transform* root = canvas->transform();
    auto* promotions = canvas->gameObject()->AddComponent<NewInPromotions>();

    UIImage* icon = W::Image("Icon", root, {1, 1}, {-90, -90}, {124, 124}, nullptr);
    icon->raycastTarget = true;
    Bind(icon->gameObject(), promotions, &NewInPromotions::IconToggleEvent);
    promotions->mInpromotions_Icon = Ref<UIImage>(icon);

    BuildPanel(root, promotions);
    BuildStartPicture(root, promotions);
}

} // namespace qt
