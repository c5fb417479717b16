/*
 * Makes the shared parts of the popups: frames, buttons, message texts, number rows and star rows.
 * Apart from the dimming background, pictures come from Image, which keeps their proportions and
 * lets taps through; the helpers undo either setting where a part must stretch or be pressed.
 * Build creates a hidden root and has Dress fill it, while Dress also works on an object that
 * already exists. Both kinds of button end in Pressable, and the star rows share one set of
 * animator controllers.
 */
#include "app/PopupWidgets.h"

#include "app/UiLabel.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/render/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "meta/PopupAnim.h"
#include "presentation/PressFeedback.h"

#include <array>

namespace qt {

namespace {
// For messages and captions; titles, button labels and numbers keep UiLabel's default colour.
constexpr Color Brown = Color::Hex(0x8a4a14);
constexpr float RibbonHeight = 112;
/// Seconds between one star of a row popping in and the next, and of its pop.
constexpr float StarCascade = 0.25f;
constexpr float StarPop = 0.35f;

/// A star slot lights on "ShowStar", its star popping in after the stars before it, and goes
/// dark again whenever its popup is shown anew (the animator starts over).
std::shared_ptr<const AnimatorController> StarController(int index) {
    // Made on the first call and then shared by all star rows, one controller for each position;
    // they are const, so no row can change another's. The index must be 0, 1 or 2.
    static const auto controllers = [] {
        std::array<std::shared_ptr<const AnimatorController>, 3> made;
        for (int i = 0; i < 3; ++i) {
            // The delays are 0, 0.25 and 0.5 s, and the states last 0.35, 0.6 and 0.85 s. The wait
            // is part of the state, so all slots can be triggered at once and still light up in
            // turn.
            const float delay = i * StarCascade;
            auto c = std::make_shared<AnimatorController>("PopupStar");
            c->AddState("Hidden", 1, true).AddState("Shown", delay + StarPop);
            c->AddTrack("Hidden", PropertyTrack::Of(AnimatedProperty::Scale, {{0, 0}}, "Star"));
            c->AddTrack("Shown", PropertyTrack::Of(AnimatedProperty::Scale,
                                                   {{delay, 0}, {delay + StarPop, 1, Ease::OutBack}}, "Star"));
            c->AddTriggerTransition("Hidden", "Shown", Settings::ShowStarTrigger);
            made[i] = c;
        }
        return made;
    }();
    return controllers[index];
}

// Expects an image whose raycastTarget is already on; both callers see to that.
Button* Pressable(UIImage* image, std::function<void()> action) {
    GameObject* go = image->gameObject();
    auto* button = go->AddComponent<Button>();
    button->onClick.AddListener(std::move(action));
    go->AddComponent<PressFeedback>();
    return button;
}
} // namespace

std::shared_ptr<Sprite> PopupWidgets::Art(const char* sheet, const char* name) { return Resources::LoadSprite(sheet, name); }

UIImage* PopupWidgets::Image(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                             std::shared_ptr<Sprite> sprite) {
    auto* image = RectTransform::Create(name, parent, anchor, position, size)->gameObject()->AddComponent<UIImage>();
    image->sprite = std::move(sprite);
    image->preserveAspect = true;
    // Off by default, so that icons and decorations don't take the taps meant for the button or
    // panel under them.
    image->raycastTarget = false;
    return image;
}

// The root is switched off only after it is dressed; the returned pointers remain usable, and
// callers go on adding to the hidden popup.
PopupWidgets::Frame PopupWidgets::Build(Transform* layer, const std::string& name, Vector2 size,
                                        const std::string& title) {
    RectTransform* root = RectTransform::Create(name, layer);
    Frame frame = Dress(*root->gameObject(), size, title);
    root->gameObject()->SetActive(false);
    return frame;
}

PopupWidgets::Frame PopupWidgets::Dress(GameObject& rootObject, Vector2 size, const std::string& title) {
    RectTransform* root = rootObject.GetComponent<RectTransform>();
    // Build passes an object that already has a RectTransform; one is added only for a caller's
    // object without it.
    if (!root) root = rootObject.AddComponent<RectTransform>();
    root->FillParent();

    // The dimming background also keeps taps from reaching what lies below.
    RectTransform* bgRect = RectTransform::Create("BG", root->transform());
    bgRect->FillParent();
    auto* bg = bgRect->gameObject()->AddComponent<UIImage>();
    bg->SetColor(Color(0.05f, 0.03f, 0.1f, PopupAnim::BackgroundAlpha));

    UIImage* panel = Image("Popup", root->transform(), {0.5f, 0.5f}, {0, -20}, size, Art("UI/Common", "popup_frame"));
    panel->type = ImageType::Sliced;
    panel->preserveAspect = false;
    panel->raycastTarget = true;

    // The panel's centre is at -20, so its top edge is at size.y / 2 - 20, and the ribbon is
    // centred right on it. With a height of 780 that is y = 370. The ribbon belongs to the root,
    // not to the panel.
    UIImage* ribbon = Image("Title", root->transform(), {0.5f, 0.5f}, {0, size.y / 2 - 20}, {size.x * 0.78f, RibbonHeight},
                            Art("UI/Popup", "ribbon"));
    ribbon->type = ImageType::Sliced;
    ribbon->preserveAspect = false;
    Text* text = UiLabel::Add("TitleText", ribbon->transform(), {0.5f, 0.5f}, {0, 12}, {size.x * 0.6f, 70}, title, 46);
    // Root, body and title: the body is the panel, so content placed in it counts from the panel's
    // centre.
    return {root->transform(), panel->transform(), text};
}

Button* PopupWidgets::LabelButton(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
                                  const char* face, const char* iconSheet, const char* icon, const std::string& label,
                                  std::function<void()> action) {
    UIImage* image = Image(name, parent, {0.5f, 0.5f}, position, size, Art("UI/Common", face));
    image->type = ImageType::Sliced;
    image->preserveAspect = false;
    image->raycastTarget = true;
    // For a 300 x 110 button the icon is 55 wide and sits at -150 + 27.5 + 30 = -92.5, and the
    // label moves right by 27.5. With a null icon the label stays centred and iconSheet is not
    // used.
    const float iconSize = size.y * 0.5f;
    float labelX = 0;
    if (icon) {
        Image("Icon", image->transform(), {0.5f, 0.5f}, {-size.x / 2 + iconSize * 0.5f + 30, 6}, {iconSize, iconSize},
              Art(iconSheet, icon));
        labelX = iconSize * 0.5f;
    }
    UiLabel::Add("Label", image->transform(), {0.5f, 0.5f}, {labelX, 6}, {size.x - iconSize, size.y * 0.6f}, label,
                 static_cast<int>(size.y * 0.36f));
    return Pressable(image, std::move(action));
}

Button* PopupWidgets::RoundButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position,
                                  float size, const char* face, const char* iconSheet, const char* icon,
                                  std::function<void()> action) {
    // The face is slightly taller than wide, and the icon is raised by 6% of the size: 5.5 for a
    // size of 92.
    UIImage* image = Image(name, parent, anchor, position, {size, size * 1.04f}, Art("UI/Common", face));
    image->raycastTarget = true;
    Image("Icon", image->transform(), {0.5f, 0.5f}, {0, size * 0.06f}, {size * 0.56f, size * 0.56f}, Art(iconSheet, icon));
    return Pressable(image, std::move(action));
}

// Anchored to the top right corner, so it keeps its inset whatever the panel's size.
Button* PopupWidgets::CloseButton(Transform* panel, std::function<void()> action) {
    return RoundButton("CloseButton", panel, {1, 1}, {-26, -26}, 92, "round_button_red", "UI/Common", "icon_close",
                       std::move(action));
}

Text* PopupWidgets::Message(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
                            const std::string& text, int fontSize) {
    Text* message = UiLabel::Add(name, parent, {0.5f, 0.5f}, position, size, text, fontSize, Brown);
    message->horizontalOverflow = HorizontalWrapMode::Wrap;
    message->lineSpacing = 1.15f;
    return message;
}

// The field is named name + "Row" and the returned number label gets the plain name. Icon and
// caption hang on the left edge, the number on the right: at width 460 the caption ends at 210 and
// the number starts at 260, so a width below 410 makes them overlap.
Text* PopupWidgets::NumberRow(const std::string& name, Transform* parent, Vector2 position, float width,
                              const char* iconSheet, const char* icon, const std::string& caption) {
    UIImage* field = Image(name + "Row", parent, {0.5f, 0.5f}, position, {width, 86}, Art("UI/Popup", "panel_inset"));
    field->type = ImageType::Sliced;
    field->preserveAspect = false;
    Image("Icon", field->transform(), {0, 0.5f}, {50, 2}, {62, 62}, Art(iconSheet, icon));
    UiLabel::Add("Caption", field->transform(), {0, 0.5f}, {150, 0}, {120, 50}, caption, 30, Brown);
    return UiLabel::Add(name, field->transform(), {1, 0.5f}, {-110, 2}, {180, 60}, "0", 42);
}

GameObject* PopupWidgets::StarRow(Transform* parent, Vector2 position, float starSize) {
    RectTransform* row = RectTransform::Create("StarUIs", parent, {0.5f, 0.5f}, position, {starSize * 3.4f, starSize});
    const char* names[] = {Settings::StarUI1, Settings::StarUI2, Settings::StarUI3};
    for (int i = 0; i < 3; ++i) {
        // The middle star sits a little higher and larger, as on a podium.
        const float size = i == 1 ? starSize * 1.15f : starSize;
        // The outer slots sit 1.12 star sizes from the centre: 134.4 for a size of 120, where the
        // middle star is 138 wide.
        UIImage* slot = Image(names[i], row->transform(), {0.5f, 0.5f}, {(i - 1) * starSize * 1.12f, i == 1 ? 18.0f : 0.0f},
                              {size, size}, Art("UI/Popup", "star_big_empty"));
        // The bright star lies over the empty one at scale 0, so the slot starts dark. Its name
        // must stay "Star", which the animator tracks look for.
        Image("Star", slot->transform(), {0.5f, 0.5f}, {0, 0}, {size, size}, Art("UI/Popup", "star_big"))
            ->transform()
            ->SetLocalScale(0);
        // The Animator sits on the slot, so ShowStarTrigger has to be sent to each slot that
        // should light, not to the row.
        slot->gameObject()->AddComponent<Animator>(StarController(i));
    }
    return row->gameObject();
}

} // namespace qt
