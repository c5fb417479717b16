/*
 * Builds the level's heads-up display from UI objects and wires it to its controllers. Build makes
 * the overlay canvas, then the HUD canvas that carries GUIController and GUIEvent, and hangs the
 * other pieces on that canvas's root. The pieces meet in GUIController: the builders store texts,
 * icons and panels in its fields, and button listeners call back into it or into GUIEvent through
 * a Ref tested first. The scene's ObjectPool must exist beforehand, because building the pause
 * panel appends the menu's templates to it. The menu button, sprint control and pause panel can
 * also be built alone on another canvas, given its controller.
 */
#include "app/LevelHud.h"

#include "app/UiLabel.h"

#include "core/Settings.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/render/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "play/GUIController.h"
#include "play/GUIEvent.h"
#include "play/SprintButton.h"
#include "play/ToolkitManager.h"
#include "presentation/PressFeedback.h"
#include "snake/ObjectPool.h"

#include <string>
#include <tuple>

namespace qt {

namespace {
constexpr float BarHeight = 120;
constexpr float StarSlotSize = 84;
constexpr float FragmentSlotSize = 40;
constexpr float CounterWidth = 156;

/// The in-level menu's templates the scene's pool serves, with how many to make up front.
const std::pair<const char*, int> MenuPoolTemplates[] = {
    {Settings::BGCanvasPool, 1},         {Settings::StarHighlightPool, 3},  {Settings::StarFragmentHighlightPool, 3},
    {Settings::ReverseHighlightPool, 2}, {Settings::ShieldHighlightPool, 2},
};

std::shared_ptr<Sprite> Art(const char* sheet, const char* name) { return Resources::LoadSprite(sheet, name); }

// Aspect is preserved by default, so callers that stretch a sliced face turn it off again. Callers
// also clear raycastTarget on pictures that must not catch taps meant for what lies under them.
UIImage* AddImage(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                  std::shared_ptr<Sprite> sprite) {
    auto* image = RectTransform::Create(name, parent, anchor, position, size)->gameObject()->AddComponent<UIImage>();
    image->sprite = std::move(sprite);
    image->preserveAspect = true;
    return image;
}

/// A number on a dark rounded plate, with its icon at the plate's left end.
Text* AddCounter(const std::string& name, Transform* parent, Vector2 position, std::shared_ptr<Sprite> icon) {
    // Build later finds this plate by its name, so the "Plate" suffix matters. The label is 156 -
    // 32 = 124 wide and shifted right by 16, which puts its right edge on the plate's (16 + 62 =
    // 78) and leaves 32 units at the left for the icon.
    UIImage* plate = AddImage(name + "Plate", parent, {1, 1}, position, {CounterWidth, 60}, Art("UI/Menu", "pill"));
    plate->type = ImageType::Sliced;
    plate->preserveAspect = false;
    plate->raycastTarget = false;
    AddImage(name + "Icon", plate->transform(), {0, 0.5f}, {14, 2}, {58, 58}, std::move(icon))->raycastTarget = false;
    return UiLabel::Add(name, plate->transform(), {0.5f, 0.5f}, {16, 1}, {CounterWidth - 32, 60}, "0", 32);
}

/// A labelled button of the menu panel, with an icon before the label.
Button* AddPanelButton(const std::string& name, Transform* parent, Vector2 position, const char* face,
                       const char* icon, const std::string& label) {
    // Icon and label are children of the face, so they move and scale with it. The Button is
    // returned without a listener; the caller attaches the action.
    UIImage* image = AddImage(name, parent, {0.5f, 0}, position, {240, 100}, Art("UI/Common", face));
    image->type = ImageType::Sliced;
    image->preserveAspect = false;
    AddImage("Icon", image->transform(), {0.5f, 0.5f}, {-62, 6}, {44, 44}, Art("UI/Common", icon))->raycastTarget = false;
    UiLabel::Add("Label", image->transform(), {0.5f, 0.5f}, {22, 6}, {130, 60}, label, 36);
    image->gameObject()->AddComponent<PressFeedback>();
    return image->gameObject()->AddComponent<Button>();
}

// Names and tags are taken from Settings rather than written out, so they stay equal to what other
// users of those constants look for.
void BuildStarSlots(Transform* root, const std::shared_ptr<Sprite>& emptyStar) {
    // The offset puts the bar's centre 60 + 8 = 68 units below the top edge, so the bar spans 8 to
    // 128.
    UIImage* bar = AddImage("TopBar", root, {0.5f, 1}, {0, -BarHeight / 2 - 8}, {400, BarHeight}, Art("UI/Hud", "bar"));
    bar->type = ImageType::Sliced;
    bar->preserveAspect = false;
    bar->raycastTarget = false;

    const char* starNames[] = {Settings::StarUI1, Settings::StarUI2, Settings::StarUI3};
    const char* fragmentNames[] = {Settings::StarFragmentUI1, Settings::StarFragmentUI2, Settings::StarFragmentUI3};
    for (int i = 0; i < 3; ++i) {
        // Centres the row on the bar: i = 0, 1, 2 gives -110, 0 and 110. The fragments use a step
        // of 34 instead, so all three gather below the middle star.
        float x = (i - 1) * 110.0f;
        UIImage* star = AddImage(starNames[i], bar->transform(), {0.5f, 0.5f}, {x, 6}, {StarSlotSize, StarSlotSize}, emptyStar);
        star->gameObject()->tag = Settings::StarUITag;
        star->raycastTarget = false;
        // Fragments sit in a little row under the slot they will merge into.
        UIImage* fragment = AddImage(fragmentNames[i], bar->transform(), {0.5f, 0.5f}, {(i - 1) * 34.0f, -44},
                                     {FragmentSlotSize, FragmentSlotSize}, Art("Level/Props", "star_fragment"));
        fragment->gameObject()->tag = Settings::StarFragmentUITag;
        fragment->raycastTarget = false;
        // Only the image is switched off; the object itself stays active, unlike the booster
        // overlays, which are deactivated whole.
        fragment->SetEnabled(false);
    }
}

/// The scene's pool (made before the HUD) learns the menu's backdrop and highlights.
void AddMenuTemplatesToPool() {
    // Nothing here looks for entries added earlier, so a second call on the same pool would list
    // the menu's templates twice.
    ObjectPool* pool = FindObjectOfType<ObjectPool>();
    if (!pool) {
        Debug::LogWarning("LevelHud: the scene has no object pool; the menu will neither darken nor highlight");
        return;
    }
    // Amounts are matched to templates by index, so the list is brought to the same length before
    // anything is appended. With 5 templates and 3 amounts, two default amounts are added, and the
    // first menu count then lands at index 5 beside its own template.
    pool->amountToBuffer.resize(pool->objectTemplates.size(), pool->defaultBufferAmount);
    for (const auto& [name, count] : MenuPoolTemplates) {
        pool->objectTemplates.push_back(name);
        pool->amountToBuffer.push_back(count);
    }
}

/// The booster panel above the menu's panel; it slides in and out with the menu.
void BuildBoosterPanel(Transform* root, const std::vector<ToolkitOffer>& boosters) {
    // Centred at 830 and 410 high, the panel spans 625 to 1035. The level's pause panel ends at
    // 595, which leaves a gap of 30; one with a restart button reaches 715 and would overlap, so a
    // mode that wants both needs other offsets.
    UIImage* panel = AddImage("ToolkitHolderPanel", root, {0.5f, 0}, {0, 830}, {700, 410}, Art("UI/Common", "popup_frame"));
    panel->type = ImageType::Sliced;
    panel->preserveAspect = false;
    UiLabel::Add("Title", panel->transform(), {0.5f, 1}, {0, -62}, {500, 56}, "道具", 44, UiLabel::Outline);
    auto* holder = RectTransform::Create("ToolkitHolder", panel->transform(), {0.5f, 0.5f}, {0, -42}, {640, 320});
    auto* toolkits = panel->gameObject()->AddComponent<ToolkitManager>();
    toolkits->toolkitHolder = Ref<RectTransform>(holder);
    // Type and cost go into two parallel lists, so both pushes must stay together: entry i of one
    // belongs to entry i of the other.
    for (const ToolkitOffer& offer : boosters) {
        toolkits->listToolkitType.push_back(offer.type);
        toolkits->listCost.push_back(offer.cost);
    }
}

/// The full-screen booster overlays, hidden until a booster shows one.
void BuildOverlays() {
    // The canvas and its three children take their names from ToolkitManager's constants; renaming
    // them here alone would break any lookup by those names.
    Canvas* canvas = Canvas::Create(ToolkitManager::MainGameCanvas, 5);
    for (auto [name, picture] : {std::pair{ToolkitManager::FreezeEffect, "freeze_frame"},
                                 std::pair{ToolkitManager::SlowEffect, "slow_frame"},
                                 std::pair{ToolkitManager::ImmortalEffect, "immortal_frame"}}) {
        auto* rect = RectTransform::Create(name, canvas->transform());
        rect->FillParent();
        auto* image = rect->gameObject()->AddComponent<UIImage>();
        image->sprite = Art("UI/Booster", picture);
        image->type = ImageType::Sliced;
        image->raycastTarget = false;
        // FillParent fits the frame to the canvas and this doubles it, so an overlay starts out at
        // twice the canvas's size.
        rect->transform()->SetLocalScale(2);
        rect->gameObject()->SetActive(false);
    }
}

} // namespace

// Adding half the height to 265 fixes the lower edge there whatever the height: 330 spans 265 to
// 595, 450 spans 265 to 715. `gui` must not be null, since its menuPanel is written at the end,
// while the listeners cope with a controller that has gone.
GameObject* LevelHud::BuildPausePanel(Transform* root, GUIController* gui, GUIEvent* events, const PausePanel& panelSpec) {
    AddMenuTemplatesToPool();
    const bool restart = static_cast<bool>(panelSpec.restart);
    // A restart takes a row of its own under the title, with resume beside it.
    const float height = restart ? 450 : 330;
    // The panel's lower edge stays clear of the sprint control.
    UIImage* panel = AddImage("ToolkitPanel", root, {0.5f, 0}, {0, 265 + height / 2}, {600, height}, Art("UI/Common", "popup_frame"));
    panel->type = ImageType::Sliced;
    panel->preserveAspect = false;
    Transform* t = panel->transform();
    UiLabel::Add("Title", t, {0.5f, 1}, {0, -78}, {500, 70}, "暂停", 54, UiLabel::Outline);
    UiLabel::Add("Hint", t, {0.5f, 1}, {0, -138}, {500, 40}, panelSpec.hint, 28, Color::Hex(0xa8612a));
    // Without a restart, resume sits at (-132, 92), left of the home button. With one, resume
    // moves up to (0, 212), alone in its row, and restart takes the place beside home.
    AddPanelButton("ResumeButton", t, {restart ? 0 : -132.0f, restart ? 212.0f : 92}, "button_green", "icon_play", "继续")
        ->onClick.AddListener([gui = Ref<GUIController>(gui)] {
            if (gui) gui->OnButtonMenu();
        });
    if (restart)
        AddPanelButton("RestartButton", t, {-132, 92}, "button_green", "icon_restart", "重来")
            ->onClick.AddListener([gui = Ref<GUIController>(gui), action = panelSpec.restart] {
                // OnButtonMenu toggles the menu, so it is called only while the menu is showing;
                // otherwise it would open it. The action is a copy held by the listener, because
                // the panel description may be a temporary, and it runs even if the controller is
                // gone.
                if (gui && gui->isMenuShowed) gui->OnButtonMenu();
                action();
            });
    AddPanelButton("HomeButton", t, {132, 92}, "button_orange", "icon_home", "菜单")
        ->onClick.AddListener([events = Ref<GUIEvent>(events)] {
            if (events) events->Replay();
        });
    if (panelSpec.settings) {
        UIImage* settings = AddImage("SettingButton", t, {1, 1}, {-44, -44}, {84, 88}, Art("UI/Common", "round_button"));
        AddImage("Icon", settings->transform(), {0.5f, 0.5f}, {0, 5}, {48, 48}, Art("UI/Popup", "icon_gear"))->raycastTarget = false;
        settings->gameObject()->AddComponent<Button>()->onClick.AddListener([gui = Ref<GUIController>(gui)] {
            if (gui) gui->OpenSetting();
        });
        settings->gameObject()->AddComponent<PressFeedback>();
    }
    panel->gameObject()->SetActive(false);
    gui->menuPanel = Ref<GameObject>(panel->gameObject());
    return panel->gameObject();
}

void LevelHud::BuildMenuButton(Transform* root, GUIController* gui) {
    UIImage* menuButton = AddImage("MenuButton", root, {0, 1}, {78, -70}, {100, 104}, Art("UI/Common", "round_button"));
    menuButton->gameObject()->tag = "MenuButton";
    menuButton->gameObject()->AddComponent<PressFeedback>();
    // Both sprites are set before the icon is made, because the icon starts with menuDefault.
    gui->menuDefault = Art("UI/Common", "icon_pause");
    gui->menuClicked = Art("UI/Common", "icon_play");
    UIImage* menuIcon = AddImage("Icon", menuButton->transform(), {0.5f, 0.5f}, {0, 6}, {56, 56}, gui->menuDefault);
    menuIcon->raycastTarget = false;
    // The controller gets the inner icon, not the round face, so swapping pause for play leaves
    // the face alone.
    gui->menuImage = Ref<UIImage>(menuIcon);
    menuButton->gameObject()->AddComponent<Button>()->onClick.AddListener([gui = Ref<GUIController>(gui)] {
        if (gui) gui->OnButtonMenu();
    });
}

// The control has no Button: SprintButton receives the controller and handles the input itself. It
// spans 160 - 78 = 82 to 238 above the bottom edge, 27 units below the pause panel's lower edge at
// 265. The label is a sibling on the root, so it does not scale with the control.
void LevelHud::BuildSprintControl(Transform* root, GUIController* gui) {
    UIImage* sprint = AddImage("SprintButton", root, {1, 0}, {-104, 160}, {150, 156}, Art("UI/Menu", "sprint"));
    sprint->gameObject()->AddComponent<SprintButton>()->controller = Ref<GUIController>(gui);
    UiLabel::Add("SprintLabel", root, {1, 0}, {-104, 62}, {150, 44}, "冲刺", 30);
}

void LevelHud::Build(const std::shared_ptr<Sprite>& emptyStar, const std::vector<ToolkitOffer>& boosters) {
    BuildOverlays();
    Canvas* canvas = Canvas::Create("HUD", 10);
    Transform* root = canvas->transform();
    auto* gui = canvas->gameObject()->AddComponent<GUIController>();
    auto* events = canvas->gameObject()->AddComponent<GUIEvent>();

    BuildStarSlots(root, emptyStar);

    // An x of -78 - 8 = -86 leaves 8 units between plate and screen edge. The coin plate covers 18
    // to 78 from the top and the score plate 86 to 146.
    gui->scoinText = Ref<Text>(AddCounter("ScoinText", root, {-CounterWidth / 2 - 8, -48}, Art("UI/Menu", "coin")));
    // The coin counter is the coin button: a "+" on its right end says so.
    GameObject* coinPlate = GameObject::Find("ScoinTextPlate");
    // AddCounter turned this off for both plates; the coin plate needs it back to receive taps,
    // while the score plate stays a plain display.
    coinPlate->GetComponent<UIImage>()->raycastTarget = true;
    // Inside the plate's right end, so it stays on screen, with the number moved left of it.
    AddImage("Plus", coinPlate->transform(), {1, 0.5f}, {-22, 0}, {34, 34}, Art("UI/Popup", "icon_plus"))->raycastTarget = false;
    auto* coinLabel = gui->scoinText->GetComponent<RectTransform>();
    // The label's left edge stays at -46 (2 - 48, formerly 16 - 62) while its right edge comes in
    // from 78 to 50. Overflow lets a long number run past that box instead of wrapping.
    coinLabel->SetAnchoredPosition({2, 1});
    coinLabel->SetSizeDelta({CounterWidth - 60, 60});
    gui->scoinText->horizontalOverflow = HorizontalWrapMode::Overflow;
    coinPlate->AddComponent<Button>()->onClick.AddListener([gui = Ref<GUIController>(gui)] {
        if (gui) gui->OpenPopupXcoin();
    });
    coinPlate->AddComponent<PressFeedback>();
    gui->scoreText = Ref<Text>(AddCounter("ScoreText", root, {-CounterWidth / 2 - 8, -116}, Art("UI/Menu", "trophy")));

    BuildMenuButton(root, gui);

    // Buttons of the HUD that stay hidden during play.
    for (auto [name, icon, field] : {std::tuple{"ExitButton", "icon_home", &gui->exitButton},
                                     std::tuple{"MapButton", "icon_menu", &gui->mapButton}}) {
        // The two buttons continue the column under the menu button, 110 units apart, with the
        // name's first letter choosing the row. The tuple holds the address of a controller field,
        // so the end of the loop body fills exitButton or mapButton directly.
        UIImage* hidden = AddImage(name, root, {0, 1}, {78, name[0] == 'E' ? -190.0f : -300.0f}, {100, 104},
                                   Art("UI/Common", "round_button"));
        AddImage("Icon", hidden->transform(), {0.5f, 0.5f}, {0, 6}, {56, 56}, Art("UI/Common", icon))->raycastTarget = false;
        hidden->gameObject()->AddComponent<CanvasGroup>();
        hidden->gameObject()->AddComponent<Button>();
        *field = Ref<GameObject>(hidden->gameObject());
    }

    BuildSprintControl(root, gui);

    // The empty braces take PausePanel's defaults: no restart, the settings button shown and the
    // default hint, hence the 330-high panel.
    BuildPausePanel(root, gui, events, {});
    BuildBoosterPanel(root, boosters);
}

} // namespace qt
