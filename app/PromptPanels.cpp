/*
 * Makes tutorial panels and pointing arrows, which are returned hidden for the caller to show. A
 * panel's parts are raw pointers to objects under its root, so they last only as long as that
 * root. Each arrow has a still outer object, which is placed and shown, and an inner drawing that
 * an endless tween moves.
 */
#include "app/PromptPanels.h"

#include "app/PopupWidgets.h"
#include "app/UiLabel.h"
#include "engine/GameObject.h"
#include "engine/render/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/tween/TweenExt.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace qt {

PromptPanel PromptPanels::Build(Transform* canvas, const std::string& name, const std::string& words, float y,
                                std::function<void()> next, const char* label) {
    PromptPanel panel;
    RectTransform* root = RectTransform::Create(name, canvas);
    root->FillParent();
    panel.root = root->gameObject();
    RectTransform* bgRect = RectTransform::Create("BG", root->transform());
    bgRect->FillParent();
    panel.bg = bgRect->gameObject()->AddComponent<UIImage>();
    // A plain white sprite lets the colour alone decide the look; it starts black with alpha 0, so
    // a fade only has to raise the alpha.
    panel.bg->sprite = Sprite::Create(Texture::White());
    panel.bg->SetColor(Color(0, 0, 0, 0));
    panel.bg->raycastTarget = true; // the lawn behind takes no taps while a panel is up
    panel.text = UiLabel::Add("Text", root->transform(), {0.5f, 0.5f}, {0, y}, TextBox, words, 44);
    panel.text->horizontalOverflow = HorizontalWrapMode::Wrap;
    panel.text->lineSpacing = 1.2f;
    if (next) {
        // With y at 0 the text box reaches down to -150 and the button's top is at -185, so 35
        // stays free between them. Without next, panel.button stays null.
        Button* button = PopupWidgets::LabelButton("Btn", root->transform(), {0, y - 240}, {300, 110}, "button_green",
                                                   nullptr, nullptr, label, std::move(next));
        panel.button = button->transform();
    }
    panel.root->SetActive(false);
    return panel;
}

GameObject* PromptPanels::WorldArrow(Vector2 at) {
    GameObject* arrow = GameObject::Create("Arrow");
    arrow->transform()->SetPosition(at);
    // The drawing bobs above the root, so the root can be moved onto whatever it points out.
    GameObject* drawing = GameObject::Create("Sprite", arrow->transform());
    drawing->transform()->SetLocalPosition({0, 0.45f});
    drawing->transform()->SetLocalAngle(-90);
    auto* renderer = drawing->AddComponent<SpriteRenderer>();
    renderer->SetSprite(Resources::LoadSprite("UI/Popup", "arrow"));
    renderer->SetSortingLayerName(ArrowLayer);
    renderer->SetSortingOrder(ArrowOrder);
    // The drawing swings between 0.45 and 0.6 above the root, 0.4 seconds each way.
    TweenExt::DOLocalMove(drawing->transform(), {0, 0.6f}, 0.4f)->SetLoops(-1, LoopType::Yoyo);
    arrow->SetActive(false);
    return arrow;
}

GameObject* PromptPanels::UiArrow(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, float angle) {
    // The holder stays where it is put; the drawing inside it bobs towards what it points at.
    RectTransform* holder = RectTransform::Create(name, parent, anchor, position, {90, 90});
    UIImage* arrow = PopupWidgets::Image("Sprite", holder->transform(), {0.5f, 0.5f}, {0, 0}, {90, 90},
                                         PopupWidgets::Art("UI/Popup", "arrow"));
    arrow->raycastTarget = false;
    arrow->transform()->SetLocalAngle(angle - 90);
    auto* rect = arrow->GetComponent<RectTransform>();
    // The bob is turned by the same angle as the drawing, so it follows the arrow's line; at angle
    // 0 it runs from the centre to {0, -30} and back.
    const Vector2 toward = Vector2::Rotate({0, -30}, angle);
    // The tween's functions hold a weak handle, so a step after the arrow is destroyed reads zero
    // and writes nothing.
    Ref<RectTransform> target(rect);
    Tweens::To(
        rect, [target] { return target ? target->anchoredPosition() : Vector2{}; },
        [target](Vector2 v) {
            if (target) target->SetAnchoredPosition(v);
        },
        toward, 0.4f)
        ->SetLoops(-1, LoopType::Yoyo);
    holder->gameObject()->SetActive(false);
    return holder->gameObject();
}

} // namespace qt
