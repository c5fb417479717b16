/*
 * Builds four popups on one layer: the shop, the player's statistics, and the settings for a level
 * and for the map. Each builder makes a frame, puts the popup's component on the frame's root,
 * lays out widgets in its body and stores references to those the component has to change later.
 * Presses travel the other way, through handlers bound to the component's methods. The tiles of
 * the skin list are not made here: Register supplies their template, which has to be in place
 * before one is created by name.
 */
#include "app/MetaPopupLayer.h"

#include "app/PopupWidgets.h"
#include "app/UiLabel.h"
#include "app/prefabs/BoosterPrefabs.h"
#include "core/Global.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIImage.h"
#include "meta/ButtonSkin.h"
#include "meta/InsufficientType.h"
#include "meta/PopupChangeSkin.h"
#include "meta/PopupManager.h"
#include "meta/PopupMapSetting.h"
#include "meta/PopupSetting.h"
#include "meta/PopupToolkitHelp.h"
#include "meta/PopupUserStats.h"
#include "meta/ToggleManager.h"
#include "play/BoosterTypeHelper.h"
#include "presentation/PressFeedback.h"

namespace qt {

namespace {
using W = PopupWidgets;
constexpr Color Brown = Color::Hex(0x8a4a14);
// Used for both the tile template and the grid that holds the tiles, so the two sizes cannot come
// apart.
constexpr Vector2 SkinCell{150, 150};

UIImage* Inset(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
    UIImage* field = W::Image(name, parent, {0.5f, 0.5f}, position, size, W::Art("UI/Popup", "panel_inset"));
    // Slicing lets one piece of art serve fields of very different shapes without distorting its
    // corners, which also requires the aspect to be released.
    field->type = ImageType::Sliced;
    field->preserveAspect = false;
    return field;
}

/// A picture that acts when pressed.
void MakePressable(UIImage* image, std::function<void()> action) {
    // The button receives presses through its image, so the image has to be a raycast target.
    image->raycastTarget = true;
    image->gameObject()->AddComponent<Button>()->onClick.AddListener(std::move(action));
    image->gameObject()->AddComponent<PressFeedback>();
}

// --- the skin popup -------------------------------------------------------------------------------

/// One tile of the skin list: the skin's picture, and the highlight shown while it is previewed.
void BuildButtonSkin(GameObject& root) {
    auto* rect = root.AddComponent<RectTransform>();
    rect->SetSizeDelta(SkinCell);
    auto* tile = root.AddComponent<UIImage>();
    tile->sprite = W::Art("UI/Settings", "skin_slot");
    tile->raycastTarget = true;
    root.AddComponent<Button>();
    root.AddComponent<PressFeedback>();
    // Left without a sprite, as the template serves every skin and the picture depends on which
    // one a tile stands for.
    W::Image("Image", root.transform(), {0.5f, 0.5f}, {0, 4}, {118, 118}, nullptr);
    // The highlight is 22 units larger than the tile and reaches 11 beyond each edge. The grid's
    // gaps are 22 wide, so it stays clear of the neighbouring tiles.
    UIImage* highlight = W::Image("SelectedBG", root.transform(), {0.5f, 0.5f}, {0, 0}, {172, 172},
                                  W::Art("UI/Settings", "skin_selected"));
    highlight->gameObject()->SetActive(false);
    root.AddComponent<ButtonSkin>()->selectedBG = Ref<GameObject>(highlight->gameObject());
}

/// A section of the shop: the whole panel, shown while its tab is selected.
Transform* Section(const std::string& name, Transform* body) {
    // A size of zero combined with anchors in the parent's corners means no difference from the
    // parent, so the section fills the panel whatever its size.
    RectTransform* section = RectTransform::Create(name, body, {0.5f, 0.5f}, {0, 0}, {0, 0});
    section->SetAnchors({0, 0}, {1, 1});
    return section->transform();
}

/// The skins: the preview, the list and the apply/buy and video buttons.
void BuildCharacterSection(Transform* section, PopupChangeSkin* popup) {
    // The preview: the snake lying to the right, head first.
    Transform* preview = Inset("Preview", section, {0, 300}, {560, 200})->transform();
    const float bodyX[] = {-165, -85, -5};
    // Listed from the tail to the neck, in step with bodyX, so each pass fills the matching field
    // of the popup. The pieces grow towards the head: 82 × 0.8 = 65.6, then 73.8, then 82.
    Ref<UIImage>* segments[] = {&popup->than2, &popup->than1, &popup->than0};
    for (int i = 0; i < 3; ++i) {
        UIImage* segment = W::Image("Than" + std::to_string(2 - i), preview, {0.5f, 0.5f}, {bodyX[i], 0},
                                    Vector2{82, 82} * (0.8f + 0.1f * i), nullptr);
        // The parts are turned a quarter clockwise, so that art drawn facing up points to the
        // right.
        segment->transform()->SetLocalAngle(-90);
        *segments[i] = Ref<UIImage>(segment);
    }
    UIImage* head = W::Image("Dau", preview, {0.5f, 0.5f}, {95, 0}, {104, 112}, nullptr);
    head->transform()->SetLocalAngle(-90);
    popup->dau = Ref<UIImage>(head);

    // Three cells and two gaps take 3 × 150 + 2 × 22 = 494 units, which fits the 520 in both
    // directions, so nine skins have room. The list starts empty, and the popup gets this object
    // to fill it.
    RectTransform* content = RectTransform::Create("Content", section, {0.5f, 0.5f}, {0, -65}, {520, 520});
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = SkinCell;
    grid->spacing = {22, 22};
    grid->constraintCount = 3;
    popup->content = Ref<Transform>(content->transform());

    // The popup swaps these three faces on the select button according to the state of the
    // previewed skin; the face given to the button below is just its first look.
    popup->chooseSprite = W::Art("UI/Common", "button_green");
    popup->usedSprite = W::Art("UI/Settings", "button_grey");
    popup->buySprite = W::Art("UI/Common", "button_orange");
    W::LabelButton("VideoButton", section, {-155, -440}, {250, 104}, "button_green", "UI/Popup", "icon_video", "看视频",
                   W::Call(popup, &PopupChangeSkin::OnVideoOffer));
    Button* select = W::LabelButton("SelectButton", section, {140, -440}, {300, 110}, "button_green", "UI/Menu", "coin",
                                    PopupChangeSkin::UsedText, W::Call(popup, &PopupChangeSkin::OnUsedSkin));
    popup->selectBtn = Ref<UIImage>(select->gameObject()->GetComponent<UIImage>());
    // Found by the child name \"Label\", so this depends on the name LabelButton gives its
    // caption.
    popup->selectBtnText = Ref<Text>(Global::FindChild<Text>(select->gameObject(), "Label"));
}

/// Coins: the balance, how a player earns them, and the way to the coin offers.
void BuildCoinsSection(Transform* section, PopupChangeSkin* popup) {
    W::Image("Glow", section, {0.5f, 0.5f}, {0, 230}, {320, 320}, W::Art("UI/Menu", "glow"));
    W::Image("Coin", section, {0.5f, 0.5f}, {0, 230}, {170, 170}, W::Art("UI/Menu", "coin"));
    // The popup keeps the number's label, not the row, since only the balance changes.
    popup->scoinText = Ref<Text>(W::NumberRow("ScoinValue", section, {0, 40}, 460, "UI/Menu", "coin", "我的金币"));
    W::Message("HowToEarn", section, {0, -120}, {500, 160}, "关卡里吃到的食物会变成金币，\n每颗新星星再得 10 金币。", 32);
    // This goes to the popup manager instead of the shop's own component. The manager is looked up
    // at the press, so it need not exist while the layer is being built.
    W::LabelButton("GetScoinButton", section, {0, -330}, {400, 100}, "button_green", "UI/Popup", "icon_plus", "获取金币",
                   [] { PopupManager::Instance()->OpenPopupSuggestScoin(0, true, InsufficientType::None); });
}

/// Boosters: what each of the nine does is told in a level, where they are bought and used.
void BuildPropSection(Transform* section) {
    W::Message("WhereToUse", section, {0, 380}, {520, 110}, "道具在关卡中使用：\n暂停游戏，点一下道具。", 32);
    // Three columns take 3 × 170 + 2 × 15 = 540 units, the full width, and three rows take 640 of
    // the 660 in height. A tenth booster would need a fourth row, which does not fit these sizes.
    RectTransform* list = RectTransform::Create("Boosters", section, {0.5f, 0.5f}, {0, -40}, {540, 660});
    auto* grid = list->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {170, 200};
    grid->spacing = {15, 20};
    grid->constraintCount = 3;
    for (int i = 0; i < BoosterTypeHelper::Count; ++i) {
        // The loop index is cast straight to the type, so the booster types must be numbered from
        // 0 without gaps up to Count.
        const auto type = static_cast<ToolkitType>(i);
        RectTransform* cell = RectTransform::Create(ToolkitTypeName(type), list->transform());
        UIImage* tile = cell->gameObject()->AddComponent<UIImage>();
        tile->sprite = W::Art("UI/Settings", "skin_slot");
        W::Image("Icon", cell->transform(), {0.5f, 0.5f}, {0, 24}, {96, 96}, BoosterIcon(type));
        UiLabel::Add("Name", cell->transform(), {0.5f, 0.5f}, {0, -62}, {164, 44}, PopupToolkitHelp::Title(type), 28, Brown);
    }
}

/// The shop: the skin popup with its tabs for coins, skins and boosters; it opens on the skins.
void BuildChangeSkin(Transform* layer) {
    W::Frame frame = W::Build(layer, Settings::PopupChangeSkin, {660, 1160}, "商店");
    auto* popup = frame.root->gameObject()->AddComponent<PopupChangeSkin>();
    Transform* body = frame.body;
    W::CloseButton(body, W::Call(popup, &PopupChangeSkin::OnExit));

    auto* tabs = frame.root->gameObject()->AddComponent<ToggleManager>();
    // The tabs share one toggle group, which ties their selection together so that choosing one
    // releases another.
    auto* group = RectTransform::Create("Tabs", body, {0.5f, 0.5f}, {0, 470}, {560, 84})->gameObject()->AddComponent<ToggleGroup>();
    // The order here sets the tab numbers: 0 coins, 1 skins, 2 boosters. CharacterTab and the
    // order of the sections below have to agree with it.
    const struct {
        const char* name;
        const char* label;
    } tabNames[] = {{"Coins", "金币"}, {"Character", "皮肤"}, {"Prop", "道具"}};
    for (int tab = 0; tab < 3; ++tab) {
        // Tabs sit at x = -186, 0 and 186; at 176 wide they leave gaps of 10 between them.
        UIImage* face = W::Image(tabNames[tab].name, group->transform(), {0.5f, 0.5f}, {(tab - 1) * 186.0f, 0}, {176, 80},
                                 W::Art("UI/Settings", "button_grey"));
        face->type = ImageType::Sliced;
        face->preserveAspect = false;
        face->raycastTarget = true;
        UiLabel::Add("Label", face->transform(), {0.5f, 0.5f}, {0, 2}, {160, 60}, tabNames[tab].label, 34);
        auto* toggle = face->gameObject()->AddComponent<Toggle>();
        // The starting tab is set silently and before the toggle joins the group, so building the
        // shop raises no change event while the sections do not exist yet.
        toggle->SetIsOnWithoutNotify(tab == PopupChangeSkin::CharacterTab);
        toggle->SetGroup(group);
        // The manager's lists run in parallel: entry n of toggles, ClickSprites, InitSprites and,
        // further down, shopClass all belong to tab n. Add to all four or none.
        tabs->toggles.push_back(Ref<Toggle>(toggle));
        tabs->ClickSprites.push_back(W::Art("UI/Common", "button_orange"));
        tabs->InitSprites.push_back(W::Art("UI/Settings", "button_grey"));
    }
    Transform* coins = Section("CoinsSection", body);
    Transform* character = Section("CharacterSection", body);
    Transform* prop = Section("PropSection", body);
    // Same order as the tabs; swapping two sections here would show the wrong panel for a tab.
    for (Transform* section : {coins, character, prop}) tabs->shopClass.push_back(Ref<GameObject>(section->gameObject()));
    BuildCoinsSection(coins, popup);
    BuildCharacterSection(character, popup);
    BuildPropSection(prop);
    popup->tabs = Ref<ToggleManager>(tabs);
}

// --- the settings popups ----------------------------------------------------------------------------

/// A switch row: icon, caption and the on/off picture that flips the setting.
UIImage* SwitchRow(const std::string& name, Transform* body, float y, const char* iconSheet, const char* icon,
                   const std::string& caption, std::function<void()> toggle) {
    Transform* row = Inset(name + "Row", body, {0, y}, {460, 100})->transform();
    UIImage* iconBack = W::Image("IconBack", row, {0, 0.5f}, {58, 2}, {76, 79}, W::Art("UI/Common", "round_button"));
    W::Image("Icon", iconBack->transform(), {0.5f, 0.5f}, {0, 4}, {42, 42}, W::Art(iconSheet, icon));
    UiLabel::Add("Caption", row, {0, 0.5f}, {180, 0}, {140, 54}, caption, 36, Brown);
    // Drawn as switched on whatever the stored setting is. The popup holds this image and both
    // pictures, and has to set the right one itself.
    UIImage* picture = W::Image(name, row, {1, 0.5f}, {-90, 0}, {140, 70}, W::Art("UI/Settings", "toggle_on"));
    // Only the switch picture reacts to a press; the caption and the rest of the row do not.
    MakePressable(picture, std::move(toggle));
    return picture;
}

/// The frame, close button and both switches of a settings popup.
template <class P>
P* BuildSettingFrame(Transform* layer, const char* name, Vector2 size, Transform*& body) {
    // Shared by both settings popups, so P has to offer the same close and toggle methods and the
    // same sprite and image fields. The body is handed back through the reference parameter for
    // the caller to add its own buttons.
    W::Frame frame = W::Build(layer, name, size, "设置");
    auto* popup = frame.root->gameObject()->AddComponent<P>();
    body = frame.body;
    W::CloseButton(body, W::Call(popup, &P::ClosePopup));
    popup->onSprite = W::Art("UI/Settings", "toggle_on");
    popup->offSprite = W::Art("UI/Settings", "toggle_off");
    // Rows are placed from the top edge. For a height of 920 they land at 310, 190 and 70, with 20
    // units between them, and the last one ends at 20, above the callers' first button, whose top
    // edge is at -10.
    const float top = size.y / 2 - 150;
    popup->bgmToggle = Ref<UIImage>(SwitchRow("BGMToggle", body, top, "UI/Settings", "icon_music", "音乐",
                                              W::Call(popup, &P::ToggleBGM)));
    popup->sfxToggle = Ref<UIImage>(SwitchRow("SFXToggle", body, top - 120, "UI/Common", "icon_sound", "音效",
                                              W::Call(popup, &P::ToggleSFX)));
    popup->analyticsToggle = Ref<UIImage>(SwitchRow("AnalyticsToggle", body, top - 240, "UI/Settings", "icon_user",
                                                    "统计", W::Call(popup, &P::ToggleAnalytics)));
    return popup;
}

void BuildSetting(Transform* layer) {
    Transform* body = nullptr;
    // Fills in body, which is null until this call returns, so the buttons have to come after it.
    auto* popup = BuildSettingFrame<PopupSetting>(layer, Settings::PopupSetting, {600, 920}, body);
    W::LabelButton("ReplayButton", body, {0, -60}, {400, 100}, "button_green", "UI/Common", "icon_restart", "重玩本关",
                   W::Call(popup, &PopupSetting::Replay));
    W::LabelButton("TutorialButton", body, {0, -175}, {400, 100}, "button_green", "UI/Settings", "icon_book",
                   "新手教程", W::Call(popup, &PopupSetting::PlayTutorial));
    W::LabelButton("QuitButton", body, {0, -290}, {400, 100}, "button_orange", "UI/Common", "icon_home", "返回地图",
                   W::Call(popup, &PopupSetting::Quit));
}

void BuildMapSetting(Transform* layer) {
    Transform* body = nullptr;
    auto* popup = BuildSettingFrame<PopupMapSetting>(layer, PopupManager::PopupMapSetting, {600, 920}, body);
    // One account button serves both signing in and signing out; these are its two faces. It is
    // built in the signed-in-not-yet look, and the popup receives its image to change it.
    popup->loginSprite = W::Art("UI/Common", "button_green");
    popup->logoutSprite = W::Art("UI/Common", "button_orange");
    Button* account = W::LabelButton("FBButton", body, {0, -60}, {400, 100}, "button_green", "UI/Settings",
                                     "icon_user", "账号登录", W::Call(popup, &PopupMapSetting::FBButtonClick));
    popup->FBButton = Ref<UIImage>(account->gameObject()->GetComponent<UIImage>());
    W::LabelButton("TutorialButton", body, {0, -175}, {400, 100}, "button_green", "UI/Settings", "icon_book",
                   "新手教程", W::Call(popup, &PopupMapSetting::PlayTutorial));
    W::LabelButton("MainMenuButton", body, {0, -290}, {400, 100}, "button_orange", "UI/Common", "icon_home",
                   "主菜单", W::Call(popup, &PopupMapSetting::BackToMainMenu));
}

// --- the statistics popup -----------------------------------------------------------------------------

void BuildUserStats(Transform* layer) {
    W::Frame frame = W::Build(layer, Settings::PopupUserStats, {620, 1080}, "我的战绩");
    auto* popup = frame.root->gameObject()->AddComponent<PopupUserStats>();
    Transform* body = frame.body;
    W::CloseButton(body, W::Call(popup, &PopupUserStats::ClosePopup));
    popup->avatar = Ref<UIImage>(W::Image("Avatar", body, {0.5f, 0.5f}, {0, 330}, {130, 130}, W::Art("UI/Settings", "avatar")));
    // Built empty and hidden, so without a name there is no blank line for the popup to explain;
    // the popup gets the label and can fill and show it.
    Text* name = UiLabel::Add("Username", body, {0.5f, 0.5f}, {0, 240}, {460, 54}, "", 36, Brown);
    name->gameObject()->SetActive(false);
    popup->username = Ref<Text>(name);
    struct Row {
        // Points at the popup's own field, so that the loop can store each new label where the
        // popup will look for it.
        Ref<Text>* field;
        const char* name;
        const char* sheet;
        const char* icon;
        const char* caption;
    };
    const Row rows[] = {
        {&popup->scores, "ScoresValue", "UI/Menu", "trophy", "总得分"},
        {&popup->stars, "StarsValue", "Level/Props", "star", "星星"},
        {&popup->food, "FoodValue", "Level/Props", "food", "食物"},
        {&popup->reverseFood, "ReverseFoodValue", "Level/Props", "food_reverse", "药剂"},
        {&popup->shield, "ShieldValue", "Level/Props", "helmet", "头盔"},
        {&popup->died, "DiedValue", "UI/Popup", "heart", "失误"},
    };
    // Rows go from 140 down in steps of 96 to -340, and y ends at -436. The logout button is
    // placed from that value, at -446, so it moves down by itself when a row is added; the frame's
    // lower edge is at -540.
    float y = 140;
    for (const Row& row : rows) {
        *row.field = Ref<Text>(W::NumberRow(row.name, body, {0, y}, 500, row.sheet, row.icon, row.caption));
        y -= 96;
    }
    Button* logout = W::LabelButton("LogoutButton", body, {0, y - 10}, {400, 90}, "button_orange", "UI/Settings",
                                    "icon_user", "退出登录", W::Call(popup, &PopupUserStats::LogoutFB));
    popup->logoutButton = Ref<GameObject>(logout->gameObject());
    // Hidden from the start; the popup holds the object and can show it when there is an account
    // to leave.
    logout->gameObject()->SetActive(false);
}
} // namespace

// Only stores the builder under this name; no tile is made until one is asked for.
void MetaPopupLayer::Register() { Prefabs::Register("ButtonSkin", BuildButtonSkin); }

// Expects a layer that already exists, which becomes the parent of all four frames. The builders
// share nothing else, so none relies on another having run.
void MetaPopupLayer::Build(Transform* layer) {
    BuildChangeSkin(layer);
    BuildUserStats(layer);
    BuildSetting(layer);
    BuildMapSetting(layer);
}

} // namespace qt
