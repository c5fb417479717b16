/*
 * Registers the templates for the booster buttons, one per type, and for the burst shown when a
 * monster is killed. One builder serves all the buttons: the type picks the icon from a table and
 * sets the cost, and the Toolkit component receives the clicks. Registering only stores the
 * builders, so it has to happen before anything spawns from these templates.
 */
#include "app/prefabs/BoosterPrefabs.h"

#include "app/UiLabel.h"
#include "app/prefabs/ParticleRecipe.h"
#include "app/prefabs/SnakeArt.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/render/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "play/DragableUI.h"
#include "play/Toolkit.h"
#include "play/ToolkitSetting.h"
#include "presentation/PressFeedback.h"

namespace qt {

namespace {
constexpr Vector2 ButtonSize{116, 150};

struct ButtonLook {
    const char* sheet;
    const char* picture;
};

// Indexed by the type's value.
constexpr ButtonLook Looks[BoosterTypeHelper::Count] = {
    {"UI/Booster", "reverse"},  {"UI/Booster", "shield"}, {"UI/Popup", "swords"},
    {"UI/Popup", "snowflake"},  {"UI/Popup", "hourglass"}, {"UI/Popup", "heart"},
    {"UI/Booster", "star_eater"}, {"UI/Popup", "crown"},  {"Level/Props", "star_fragment"},
};

UIImage* Image(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
               std::shared_ptr<Sprite> sprite) {
    auto* image =
        RectTransform::Create(name, parent, {0.5f, 0.5f}, position, size)->gameObject()->AddComponent<UIImage>();
    image->sprite = std::move(sprite);
    image->preserveAspect = true;
    // The pictures ignore taps, so a press lands on the button's face on the root.
    image->raycastTarget = false;
    return image;
}

} // namespace

std::shared_ptr<Sprite> BoosterIcon(ToolkitType type) {
    // The value is used as an index without a check, so it must lie from 0 to Count - 1. A new
    // type needs its row at the matching place in the table.
    const ButtonLook& look = Looks[static_cast<int>(type)];
    return Resources::LoadSprite(look.sheet, look.picture);
}

namespace {
void BuildButton(GameObject& root, ToolkitType type) {
    auto* rect = root.AddComponent<RectTransform>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta(ButtonSize);
    auto* face = root.AddComponent<UIImage>();
    face->sprite = Resources::LoadSprite("UI/Booster", "tile");
    // Slicing lets the tile stretch to 116 by 150 without distorting its border.
    face->type = ImageType::Sliced;
    Image("Icon", root.transform(), {0, 20}, {78, 78}, BoosterIcon(type));
    Image("Coin", root.transform(), {-30, -50}, {30, 30}, Resources::LoadSprite("UI/Menu", "coin"));
    auto* toolkit = root.AddComponent<Toolkit>();
    toolkit->type = type;
    toolkit->cost = BoosterTypeHelper::DefaultCost(type, 1);
    // The label starts as "0"; Toolkit keeps a reference to it, apart from the cost set just
    // above.
    toolkit->price = Ref<Text>(UiLabel::Add("Price", root.transform(), {0.5f, 0.5f}, {12, -50}, {70, 34}, "0", 26));
    root.AddComponent<PressFeedback>();
    root.AddComponent<DragableUI>();
    // The listener holds a Ref and tests it, so a click does nothing once the component is gone.
    root.AddComponent<Button>()->onClick.AddListener([toolkit = Ref<Toolkit>(toolkit)] {
        if (toolkit) toolkit->OnClick();
    });
}
} // namespace

void RegisterBoosterPrefabs() {
    // Needed here only for the template names. Each builder captures its type by value, because it
    // runs after the loop has moved on.
    const ToolkitSetting setting;
    for (int i = 0; i < BoosterTypeHelper::Count; ++i) {
        const auto type = static_cast<ToolkitType>(i);
        Prefabs::Register(setting.Template(type), [type](GameObject& root) { BuildButton(root, type); });
    }
    Prefabs::Register(Settings::KillMonsterEffectPool, [](GameObject& root) {
        // A single ring stays in place and grows from 0.3 to 3.5 while 18 dots fly outwards. Both
        // live 0.6 seconds, so they end together.
        ParticleRecipe::BuildBurstEffect(
            root, {{.sprite = SnakeArt::Ring(), .color = Color::Hex(0xff5a3c, 0.9f), .size = 0.3f, .endSize = 3.5f,
                    .speed = 0, .lifetime = 0.6f, .burst = 1},
                   {.sprite = SnakeArt::SoftDot(), .color = Color::Hex(0xffb347), .size = 0.16f, .endSize = 0.4f,
                    .speed = 1.8f, .lifetime = 0.6f, .burst = 18, .seed = 89}});
    });
}

} // namespace qt
