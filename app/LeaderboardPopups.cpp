/*
 * Builds the ranking views out of three shared pieces: a row, a scrolling list and the captions
 * above it. The list is a template over its controller class, so the same look serves the score,
 * star, level and friends' rankings. A controller gets the scroller and the name of the row
 * template, and the row component gets references to the labels and picture it has to fill.
 * Register puts the row, the two popups and the level rankings into the prefab registry under
 * their names.
 */
#include "app/LeaderboardPopups.h"

#include "app/PopupWidgets.h"
#include "app/UiLabel.h"
#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "meta/PopupManager.h"
#include "online/GlobalScoreLeaderboardController.h"
#include "online/GlobalStarsLeaderboardController.h"
#include "online/LeaderboardPanelScore.h"
#include "online/MapFriendLeaderboard.h"
#include "online/MapGlobalLeaderboard.h"
#include "online/PopupScoreLeaderboard.h"

#include <string>

namespace qt {

namespace {
using W = PopupWidgets;
constexpr Color Brown = Color::Hex(0x8a4a14);
constexpr float RowHeight = 105; // a cell is PagedLeaderboard::CellSize; the rest is the gap

/// rank medal | picture | name ............ score
void BuildRow(GameObject& root) {
    auto* rect = root.AddComponent<RectTransform>();
    rect->SetSizeDelta({540, PagedLeaderboard::CellSize});
    auto* row = root.AddComponent<LeaderboardPanelScore>();
    UIImage* field = W::Image("Field", root.transform(), {0.5f, 0.5f}, {0, 0}, {540, RowHeight}, W::Art("UI/Popup", "panel_inset"));
    field->type = ImageType::Sliced;
    field->preserveAspect = false;
    RectTransform* fieldRect = field->GetComponent<RectTransform>();
    fieldRect->SetAnchors({0, 0.5f}, {1, 0.5f});
    // The anchors span the row's width, so the x here is added to that width: 540 - 16 gives a
    // field 524 wide.
    fieldRect->SetSizeDelta({-16, RowHeight});
    Transform* t = field->transform();
    UIImage* medal = W::Image("Medal", t, {0, 0.5f}, {52, 4}, {72, 72}, W::Art("UI/Leaderboard", "rank_badge"));
    // The labels start empty; the row component holds references to them so that their text can be
    // set later.
    row->rank = Ref<Text>(UiLabel::Add("Rank", medal->transform(), {0.5f, 0.5f}, {0, 8}, {60, 40}, "", 28, Brown));
    row->rank->fontStyle = FontStyle::Bold;
    // The row keeps the default picture as well as showing it at first, so it is still at hand
    // after the avatar has been replaced.
    row->defaultImage = W::Art("UI/Leaderboard", "avatar_default");
    row->avatar = Ref<UIImage>(W::Image("Avatar", t, {0, 0.5f}, {140, 0}, {82, 82}, row->defaultImage));
    Text* name = UiLabel::Add("Username", t, {0, 0.5f}, {300, 0}, {200, 50}, "", 32, Brown);
    name->alignment = TextAnchor::MiddleLeft;
    // A name wider than its 200 units runs on in one line and does not wrap.
    name->horizontalOverflow = HorizontalWrapMode::Overflow;
    row->username = Ref<Text>(name);
    Text* score = UiLabel::Add("Score", t, {1, 0.5f}, {-80, 0}, {140, 50}, "", 34);
    score->alignment = TextAnchor::MiddleRight;
    row->score = Ref<Text>(score);
}

/// A scroll view of rows, fed by the controller `C` on its object.
template <class C>
C* BuildList(Transform* parent, Vector2 position, Vector2 size) {
    ScrollRect* scroll = ScrollRect::Create("List", parent);
    scroll->horizontal = false;
    auto* rect = scroll->GetComponent<RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    auto* scroller = scroll->gameObject()->AddComponent<Scroller>();
    scroller->paddingStart = 6;
    // The controller sits on the same object as the scroll view, so switching that object off
    // hides the list together with its controller. C must have the members scroller and
    // panelScorePref.
    auto* controller = scroll->gameObject()->AddComponent<C>();
    controller->scroller = Ref<Scroller>(scroller);
    // Rows are named by template, so BuildRow has to be registered under this same name.
    controller->panelScorePref = LeaderboardPanelScore::Template;
    return controller;
}

/// The column captions above a list.
void Captions(Transform* parent, Vector2 position, const char* scoreCaption) {
    // The offsets follow the columns of BuildRow. In a centred row the field's left edge is at
    // -262 and the medal 52 further in, which gives the -210 used here.
    UiLabel::Add("RankCaption", parent, {0.5f, 0.5f}, position + Vector2{-210, 0}, {100, 40}, "排名", 28, Brown);
    UiLabel::Add("NameCaption", parent, {0.5f, 0.5f}, position + Vector2{-20, 0}, {160, 40}, "玩家", 28, Brown);
    UiLabel::Add("ScoreCaption", parent, {0.5f, 0.5f}, position + Vector2{200, 0}, {140, 40}, scoreCaption, 28, Brown);
}

// C alone decides which ranking is fed in; both popups use the same PopupScoreLeaderboard
// component for closing.
template <class C>
void BuildLeaderboard(GameObject& root, const std::string& title, const char* scoreCaption) {
    W::Frame frame = W::Dress(root, {640, 1060}, title);
    auto* popup = root.AddComponent<PopupScoreLeaderboard>();
    W::CloseButton(frame.body, [popup = Ref<PopupScoreLeaderboard>(popup)] {
        if (popup) popup->CloseBtn();
    });
    // The captions are 40 high around y 400 and so end at 380, which is also the top of the list:
    // -50 + 860 / 2.
    Captions(frame.body, {0, 400}, scoreCaption);
    BuildList<C>(frame.body, {0, -50}, {580, 860});
}

/// Everybody's ranking of the level and the friends' one, in two tabs at the foot of the play popup.
void BuildMapLeaderboards(GameObject& root) {
    auto* rect = root.AddComponent<RectTransform>();
    // Anchor and pivot are both at the bottom centre, so the panel stands 10 units above its
    // parent's lower edge and its height grows upwards.
    rect->SetAnchors({0.5f, 0}, {0.5f, 0});
    rect->SetPivot({0.5f, 0});
    rect->SetSizeDelta({600, 310});
    rect->SetAnchoredPosition({0, 10});
    UIImage* panel = W::Image("Panel", root.transform(), {0.5f, 0.5f}, {0, 0}, {600, 310}, W::Art("UI/Common", "popup_frame"));
    panel->type = ImageType::Sliced;
    panel->preserveAspect = false;
    // The panel itself takes taps, so one that misses the rows and buttons stops here and does not
    // reach what lies behind.
    panel->raycastTarget = true;
    Transform* body = panel->transform();

    auto* everybody = BuildList<MapGlobalLeaderboard>(body, {0, -38}, {560, 220});
    // Both lists fill the same place, so just one may be active at a time; everybody's shows
    // first. They reach up to y 72, and the tabs, 64 high around 110, begin at 78.
    auto* friends = BuildList<MapFriendLeaderboard>(body, {0, -38}, {560, 220});
    friends->gameObject()->SetActive(false);
    // A child of the friends' list, so it shows only while that tab is open. The controller gets a
    // reference to it below.
    Button* login = W::LabelButton("LoginButton", friends->transform(), {0, 0}, {320, 100}, "button_green", "UI/Popup",
                                   "icon_friend", "登录", [friends = Ref<MapFriendLeaderboard>(friends)] {
                                       if (!friends) return;
                                       friends->OnButtonPress();
                                       friends->LoginFB();
                                   });
    friends->loginBtn = Ref<RectTransform>(login->GetComponent<RectTransform>());

    // Two tabs: the list of the pressed one shows.
    auto tab = [&](const char* name, float x, const char* label, bool showFriends) {
        // The click handler copies the references and the flag because it runs after this builder
        // has returned. The outer lambda may capture by reference, as it is only called below.
        W::LabelButton(name, body, {x, 110}, {250, 64}, showFriends ? "button_orange" : "button_green", nullptr, nullptr, label,
                       [everybody = Ref<GameObject>(everybody->gameObject()), friendList = Ref<GameObject>(friends->gameObject()),
                        showFriends] {
                           // Each press sets both lists, so pressing the tab that is already open
                           // changes nothing.
                           if (everybody) everybody->SetActive(!showFriends);
                           if (friendList) friendList->SetActive(showFriends);
                       });
    };
    tab("GlobalTab", -135, "全部玩家", false);
    tab("FriendTab", 135, "好友", true);
}
} // namespace

void LeaderboardPopups::Register() {
    // The lists look rows up under this name, while the popups and the level rankings are built
    // from the names registered below.
    Prefabs::Register(LeaderboardPanelScore::Template, BuildRow);
    Prefabs::Register("PopupScoreLeaderboard", [](GameObject& root) {
        BuildLeaderboard<GlobalScoreLeaderboardController>(root, "总分排行", "总分");
    });
    Prefabs::Register("PopupStarLeaderboard", [](GameObject& root) {
        BuildLeaderboard<GlobalStarsLeaderboardController>(root, "星星排行", "星星");
    });
    Prefabs::Register(MapLeaderboards, BuildMapLeaderboards);
}

} // namespace qt
