/*
 * Creates the popup layer's objects in code and gives the prefab registry one builder for the
 * layer and one for each booster help card. The layer's builder makes a canvas, then adds prompts,
 * dialogs and busy indicator in the order they must be drawn. A typical dialog builder takes a
 * frame from PopupWidgets, adds the popup's controller to the frame's root, stores references to
 * the labels and objects it makes in the controller's fields, and binds the buttons to the
 * controller's methods. What is built here for the layer starts inactive, under names taken from
 * constants of PopupManager, Settings and PopupShowAdsComplete's neighbours in the manager.
 */
#include "app/PopupLayer.h"

#include "app/LeaderboardPopups.h"
#include "app/MetaPopupLayer.h"
#include "app/PopupWidgets.h"
#include "app/UiLabel.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/animation/Animator.h"
#include "engine/tween/TweenExt.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "meta/ActivityIndicator.h"
#include "meta/PopupCommon.h"
#include "meta/PopupFinishLevelController.h"
#include "meta/PopupManager.h"
#include "meta/PopupNotification.h"
#include "meta/PopupNotificationConfirm.h"
#include "meta/PopupPlayLevelController.h"
#include "online/PopupLevelRankings.h"
#include "meta/PopupShowAdsComplete.h"
#include "meta/PopupSuggestScoin.h"
#include "meta/PopupToolkitConfirm.h"
#include "meta/PopupToolkitHelp.h"

#include <string>

namespace qt {

namespace {
using W = PopupWidgets;
// Places the whole layer among other canvases; the stacking inside the layer comes from the
// hierarchy instead.
constexpr int LayerSortingOrder = 100;

// Binds a controller and one of its methods into a button action; both types are deduced from the
// arguments. An action that needs two calls, like the play button's, is written as a lambda
// instead.
template <class P, class F>
std::function<void()> Call(P* popup, F method) {
    return W::Call(popup, method);
}

// --- the tap prompts ------------------------------------------------------------------------------

/// A hand tapping the middle of the lower screen with a spreading ring, and its line of text.
GameObject* BuildTapPrompt(Transform* layer, const char* name, const std::string& text) {
    // The root fills the layer, so the offsets below count from the centre of the screen, with
    // negative y going down.
    RectTransform* root = RectTransform::Create(name, layer);
    root->FillParent();
    Transform* t = root->transform();
    UIImage* ripple = W::Image("Ripple", t, {0.5f, 0.5f}, {0, -300}, {120, 120}, W::Art("UI/Popup", "ripple"));
    // Growth and fade both last 0.9 s and restart together, so each ring has vanished at 1.8 times
    // its size (120 to 216) when the next one starts small. Different durations would make the
    // jump back visible.
    TweenExt::DOScale(ripple->transform(), 1.8f, 0.9f)->SetLoops(-1);
    TweenExt::DOFade(ripple, 0, 0.9f)->SetLoops(-1);
    UIImage* hand = W::Image("Hand", t, {0.5f, 0.5f}, {24, -350}, {96, 118}, W::Art("UI/Popup", "hand"));
    // The target is the hand's own starting position plus 26 up. Yoyo brings it back, so up and
    // down take 2 x 0.45 = 0.9 s, the same as one ripple, and the two stay in step.
    TweenExt::DOLocalMove(hand->transform(), hand->transform()->localPosition() + Vector2{0, 26}, 0.45f)
        ->SetEase(Ease::InOutSine)
        ->SetLoops(-1, LoopType::Yoyo);
    Text* label = UiLabel::Add("Text", t, {0.5f, 0.5f}, {0, -470}, {600, 60}, text, 40);
    TweenExt::DOFade(label, 0.55f, 0.7f)->SetEase(Ease::InOutSine)->SetLoops(-1, LoopType::Yoyo);
    root->gameObject()->SetActive(false);
    return root->gameObject();
}

// --- the level popups ----------------------------------------------------------------------------

void BuildPlayLevel(Transform* layer) {
    // The title is only a starting text: _levelText is pointed at the same label below, so the
    // controller can replace it.
    W::Frame frame = W::Build(layer, PopupManager::PopupPlayLevel, {600, 640}, "关卡 1");
    auto* popup = frame.root->gameObject()->AddComponent<PopupPlayLevelController>();
    frame.root->gameObject()->AddComponent<PopupLevelRankings>()->rankingsPref = LeaderboardPopups::MapLeaderboards;
    popup->_levelText = Ref<Text>(frame.title);
    Transform* body = frame.body;
    W::CloseButton(body, Call(popup, &PopupPlayLevelController::CloseBtn));
    W::Image("Glow", body, {0.5f, 0.5f}, {0, 150}, {420, 420}, W::Art("UI/Menu", "glow"))->SetAlpha(0.6f);
    // The field takes the row, whose three slots are children named by Settings::StarUI1 to
    // StarUI3.
    popup->starUIs = Ref<GameObject>(W::StarRow(body, {0, 140}, 120));
    // NumberRow returns the number's label, not the row around it, so writing to scoreValue leaves
    // icon and caption alone.
    popup->scoreValue = Ref<Text>(W::NumberRow("ScoreValue", body, {0, -30}, 460, "UI/Menu", "trophy", "最高分"));
    UIImage* play = W::Image("PlayButton", body, {0.5f, 0.5f}, {0, -190}, {300, 120}, W::Art("UI/Common", "button_play"));
    // W::Image switches raycastTarget off; without this line the button would receive no taps.
    play->raycastTarget = true;
    // The lambda keeps a Ref and tests it at press time, so a press does nothing once the popup is
    // gone. OnButtonPressed has to come before PlayBtn if its effect is to precede the start of
    // play.
    play->gameObject()->AddComponent<Button>()->onClick.AddListener([popup = Ref<PopupPlayLevelController>(popup)] {
        if (!popup) return;
        popup->OnButtonPressed();
        popup->PlayBtn();
    });
    TweenExt::DOScale(play->transform(), 1.05f, 0.6f)->SetEase(Ease::InOutSine)->SetLoops(-1, LoopType::Yoyo);
}

// Has no close button: the controls wired here are the two at the bottom, PlayAgainBtn and
// NextLevelBtn.
void BuildFinishLevel(Transform* layer) {
    W::Frame frame = W::Build(layer, Settings::PopupFinishLevel, {620, 780}, "过关啦！");
    auto* popup = frame.root->gameObject()->AddComponent<PopupFinishLevelController>();
    Transform* body = frame.body;
    UIImage* glow = W::Image("Glow", body, {0.5f, 0.5f}, {0, 200}, {520, 520}, W::Art("UI/Menu", "glow"));
    // A turn of 360 degrees ends where it began, so FastBeyond360 is needed to make the tween go
    // all the way round. Linear easing keeps it at 30 degrees a second, which hides the seam
    // between loops.
    TweenExt::DOLocalRotate(glow->transform(), 360, 12, RotateMode::FastBeyond360)->SetEase(Ease::Linear)->SetLoops(-1);
    popup->starUIs = Ref<GameObject>(W::StarRow(body, {0, 200}, 130));
    popup->scoreValue = Ref<Text>(W::NumberRow("ScoreValue", body, {0, 40}, 480, "UI/Menu", "trophy", "得分"));

    // Food eaten, turned into coins: [food] 12  ->  [coin] 24 x2
    UIImage* field = W::Image("ConvertRow", body, {0.5f, 0.5f}, {0, -80}, {480, 110}, W::Art("UI/Popup", "panel_inset"));
    // Sliced stretches the middle of the sprite and keeps its borders; preserveAspect, which
    // W::Image turns on, must be off for the panel to take the full 480 x 110.
    field->type = ImageType::Sliced;
    field->preserveAspect = false;
    Transform* row = field->transform();
    // These sprites are set before the icon is made, because the icon starts out with foodChap1.
    popup->foodChap1 = W::Art("Level/Props", "food");
    popup->foodChap2 = W::Art("UI/Popup", "food_berry");
    popup->foodChap3 = W::Art("UI/Popup", "food_grape");
    popup->foodIcon = Ref<UIImage>(W::Image("FoodIcon", row, {0.5f, 0.5f}, {-180, 2}, {70, 70}, popup->foodChap1));
    popup->food = Ref<Text>(UiLabel::Add("FoodValue", row, {0.5f, 0.5f}, {-100, 2}, {90, 60}, "0", 44));
    W::Image("Arrow", row, {0.5f, 0.5f}, {-22, 2}, {50, 36}, W::Art("UI/Popup", "arrow"));
    W::Image("CoinIcon", row, {0.5f, 0.5f}, {50, 2}, {66, 66}, W::Art("UI/Menu", "coin"));
    popup->scoins = Ref<Text>(UiLabel::Add("CoinsValue", row, {0.5f, 0.5f}, {130, 2}, {100, 60}, "0", 44));
    // No controller field receives this label; only the name, a constant of the controller, ties
    // them together, so keep using that constant. It ends at 205 + 35 = 240, exactly the right
    // edge of the 480 wide row, so a wider label would stick out.
    Text* multiplier = UiLabel::Add(PopupFinishLevelController::XcoinText, row, {0.5f, 0.5f}, {205, 26}, {70, 40}, "x1", 30,
                                    Color::Hex(0xe0421f));
    multiplier->fontStyle = FontStyle::Bold;

    // The fields take the buttons' GameObjects, so switching one off hides its face and icon
    // together.
    popup->replay = Ref<GameObject>(W::RoundButton("ShareButton", body, {0.5f, 0.5f}, {-170, -240}, 110, "round_button",
                                                   "UI/Popup", "icon_share",
                                                   Call(popup, &PopupFinishLevelController::PlayAgainBtn))
                                        ->gameObject());
    // Spans x from -90 to 210, while the round button ends at -170 + 55 = -115, leaving a gap of
    // 25.
    popup->next = Ref<GameObject>(W::LabelButton("NextButton", body, {60, -240}, {300, 110}, "button_green",
                                                 "UI/Common", "icon_play", "继续",
                                                 Call(popup, &PopupFinishLevelController::NextLevelBtn))
                                      ->gameObject());
}

// Title and message are both handed to the controller, so it can change the wording without
// searching the hierarchy.
void BuildSuggestScoin(Transform* layer) {
    W::Frame frame = W::Build(layer, Settings::PopupSuggestScoin, {600, 640}, "获得金币");
    auto* popup = frame.root->gameObject()->AddComponent<PopupSuggestScoin>();
    popup->title = Ref<Text>(frame.title);
    Transform* body = frame.body;
    W::CloseButton(body, Call(popup, &PopupSuggestScoin::ClosePopup));
    W::Image("Glow", body, {0.5f, 0.5f}, {0, 130}, {300, 300}, W::Art("UI/Menu", "glow"));
    UIImage* coin = W::Image("Coin", body, {0.5f, 0.5f}, {0, 130}, {150, 150}, W::Art("UI/Menu", "coin"));
    TweenExt::DOScale(coin->transform(), 1.08f, 0.8f)->SetEase(Ease::InOutSine)->SetLoops(-1, LoopType::Yoyo);
    popup->messageText = Ref<Text>(W::Message("Message", body, {0, -10}, {480, 110}, "", 34));
    W::LabelButton("FreeScoinButton", body, {0, -130}, {400, 100}, "button_green", "UI/Popup", "icon_video", "免费金币",
                   Call(popup, &PopupSuggestScoin::FreeScoin));
    W::LabelButton("AskFriendButton", body, {0, -240}, {400, 100}, "button_orange", "UI/Popup", "icon_friend",
                   "求助好友", Call(popup, &PopupSuggestScoin::AskFriendBtn));
}

// Asks before a booster is used up or bought only through its controller: Help, Cancel and Confirm
// each go to their own method, and nothing is decided here.
void BuildToolkitConfirm(Transform* layer) {
    W::Frame frame = W::Build(layer, Settings::PopupToolkitConfirm, {600, 520}, "工具包确认");
    auto* popup = frame.root->gameObject()->AddComponent<PopupToolkitConfirm>();
    popup->title = Ref<Text>(frame.title);
    Transform* body = frame.body;
    // Mirrors CloseButton: the same size and inset, but anchored to the top left corner.
    W::RoundButton("HelpButton", body, {0, 1}, {26, -26}, 92, "round_button", "UI/Popup", "icon_help",
                   Call(popup, &PopupToolkitConfirm::Help));
    W::Image("Coin", body, {0.5f, 0.5f}, {0, 90}, {110, 110}, W::Art("UI/Menu", "coin"));
    popup->messageText = Ref<Text>(W::Message("Message", body, {0, -30}, {480, 90}, "", 36));
    W::LabelButton("CancelButton", body, {-130, -160}, {230, 100}, "button_orange", "UI/Common", "icon_close", "取消",
                   Call(popup, &PopupToolkitConfirm::Cancel));
    // The button is kept because the hand below becomes its child, so the hand's offset counts
    // from the button's centre and moves with it. W::Image leaves the hand without raycastTarget,
    // so it doesn't catch the taps meant for the button.
    Button* confirm = W::LabelButton("ConfirmButton", body, {130, -160}, {230, 100}, "button_green", "UI/Popup",
                                     "icon_check", "确定", Call(popup, &PopupToolkitConfirm::Confirm));
    // The booster tutorial's hint: a hand tapping the confirm button.
    UIImage* hint = W::Image("ToolkitTutorialHand", confirm->transform(), {0.5f, 0.5f}, {40, -60}, {80, 98},
                             W::Art("UI/Popup", "hand"));
    TweenExt::DOScale(hint->transform(), 0.85f, 0.4f)->SetLoops(-1, LoopType::Yoyo);
    // Stays hidden until it is switched on through tutorialToolkit.
    hint->gameObject()->SetActive(false);
    popup->tutorialToolkit = Ref<GameObject>(hint->gameObject());
}

void BuildToolkitHelp(Transform* layer) {
    W::Frame frame = W::Build(layer, Settings::PopupToolkitHelp, {600, 660}, "道具");
    auto* popup = frame.root->gameObject()->AddComponent<PopupToolkitHelp>();
    popup->title = Ref<Text>(frame.title);
    Transform* body = frame.body;
    UIImage* field = W::Image("TutorialImage", body, {0.5f, 0.5f}, {0, 50}, {500, 400}, W::Art("UI/Popup", "panel_inset"));
    field->type = ImageType::Sliced;
    field->preserveAspect = false;
    // The controller gets the inset panel itself, 500 x 400; a help card fills whatever parent it
    // is given, so this size is the room a card has inside it.
    popup->tutorialImage = Ref<GameObject>(field->gameObject());
    W::LabelButton("OkButton", body, {0, -235}, {300, 100}, "button_green", "UI/Popup", "icon_check", "知道了",
                   Call(popup, &PopupToolkitHelp::Cancel));
}

// --- the generic popups -----------------------------------------------------------------------------

void BuildNotificationConfirm(Transform* layer) {
    W::Frame frame = W::Build(layer, Settings::PopupNotificationConfirm, {600, 480}, "");
    auto* popup = frame.root->gameObject()->AddComponent<PopupNotificationConfirm>();
    popup->title = Ref<Text>(frame.title);
    popup->messageText = Ref<Text>(W::Message("Message", frame.body, {0, 40}, {480, 160}, "", 36));
    // The two buttons reach from -245 to -15 and from 15 to 245, which leaves 30 between them and
    // keeps them inside the 600 wide panel.
    W::LabelButton("CancelButton", frame.body, {-130, -140}, {230, 100}, "button_orange", "UI/Common", "icon_close",
                   "取消", Call(popup, &PopupNotificationConfirm::Cancel));
    W::LabelButton("ConfirmButton", frame.body, {130, -140}, {230, 100}, "button_green", "UI/Popup", "icon_check",
                   "确定", Call(popup, &PopupNotificationConfirm::Confirm));
}

// Offers no choice: the cross and the OK button both call Cancel, so a change there affects both
// ways out.
void BuildNotification(Transform* layer) {
    W::Frame frame = W::Build(layer, Settings::PopupNotification, {600, 460}, "");
    auto* popup = frame.root->gameObject()->AddComponent<PopupNotification>();
    popup->title = Ref<Text>(frame.title);
    popup->messageText = Ref<Text>(W::Message("Message", frame.body, {0, 40}, {480, 160}, "", 36));
    W::CloseButton(frame.body, Call(popup, &PopupNotification::Cancel));
    W::LabelButton("OkButton", frame.body, {0, -135}, {280, 100}, "button_green", "UI/Popup", "icon_check", "好的",
                   Call(popup, &PopupNotification::Cancel));
}

// Only the message is handed to the controller; the title stays as given here.
void BuildCommon(Transform* layer) {
    W::Frame frame = W::Build(layer, PopupManager::PopupCommon, {580, 420}, "提示");
    auto* popup = frame.root->gameObject()->AddComponent<PopupCommon>();
    popup->commonTxt = Ref<Text>(W::Message("Message", frame.body, {0, 40}, {460, 140}, "", 38));
    W::LabelButton("OkButton", frame.body, {0, -120}, {280, 100}, "button_green", "UI/Popup", "icon_check", "好的",
                   Call(popup, &PopupCommon::Cancel));
}

/// The notice after a video: pops in when shown, shrinks away on close and then hides.
void BuildShowAdsComplete(Transform* layer) {
    // The length of each state equals the last key of its track, 0.3 s, so change them together or
    // the motion is cut short or followed by a wait. Closing ends at scale 0, so hiding the object
    // afterwards shows no jump.
    auto controller = std::make_shared<AnimatorController>("PopupShowAdsComplete");
    controller->AddState("Open", 0.3f).AddState(PopupShowAdsComplete::ClosingState, 0.3f);
    controller->AddTrack("Open", PropertyTrack::Of(AnimatedProperty::Scale, {{0, 0}, {0.3f, 1, Ease::OutBack}}));
    controller->AddTrack(PopupShowAdsComplete::ClosingState,
                         PropertyTrack::Of(AnimatedProperty::Scale, {{0, 1}, {0.3f, 0, Ease::InBack}}));
    controller->AddTriggerTransition("Open", PopupShowAdsComplete::ClosingState, Settings::ClosePopupTrigger);

    // Made without W::Build, so there is no dimming background or ribbon and the panel is itself
    // the popup's root. The scale tracks name no child, so the Animator must sit on this object to
    // scale the whole notice.
    UIImage* panel = W::Image(PopupManager::PopupShowAdsComplete, layer, {0.5f, 0.5f}, {0, 0}, {560, 300},
                              W::Art("UI/Common", "popup_frame"));
    panel->type = ImageType::Sliced;
    panel->preserveAspect = false;
    panel->raycastTarget = true;
    auto* notice = panel->gameObject()->AddComponent<PopupShowAdsComplete>();
    notice->messageText = Ref<Text>(W::Message("Message", panel->transform(), {0, 40}, {460, 120}, "", 34));
    W::LabelButton("OkButton", panel->transform(), {0, -80}, {240, 90}, "button_green", "UI/Popup", "icon_check", "好的",
                   Call(notice, &PopupShowAdsComplete::Cancel));
    panel->gameObject()->AddComponent<Animator>(controller);
    panel->gameObject()->SetActive(false);
}

/// The busy indicator: dots turning on a dark veil; "PopupLoadingDisappear" fades it out.
void BuildActivityIndicator(Transform* layer) {
    // Spin loops each second until the trigger arrives; the disappearing state plays once.
    auto controller = std::make_shared<AnimatorController>("MainActivityIndicator");
    controller->AddState("Spin", 1, true).AddState(ActivityIndicator::DisappearState, 0.3f);
    // Holds the alpha at 1 while spinning, which undoes the 0 that an earlier fade leaves behind.
    controller->AddTrack("Spin", PropertyTrack::Of(AnimatedProperty::Alpha, {{0, 1}}));
    // "Spinner" must match the name of the child image made below. The angle ends a full turn from
    // its start, so the loop has no visible jump.
    controller->AddTrack("Spin", PropertyTrack::Of(AnimatedProperty::Angle, {{0, 0}, {1, -360}}, "Spinner"));
    controller->AddTrack(ActivityIndicator::DisappearState, PropertyTrack::Of(AnimatedProperty::Alpha, {{0, 1}, {0.3f, 0}}));
    controller->AddTriggerTransition("Spin", ActivityIndicator::DisappearState, Settings::PopupLoadingDisappear);

    RectTransform* root = RectTransform::Create(Settings::ActivityIndicator, layer);
    root->FillParent();
    // Lets one alpha value on the root fade veil and spinner together.
    root->gameObject()->AddComponent<CanvasGroup>();
    // Added directly rather than through W::Image, so raycastTarget is not switched off here.
    auto* veil = root->gameObject()->AddComponent<UIImage>();
    veil->SetColor(Color(0, 0, 0, 0.45f));
    W::Image("Spinner", root->transform(), {0.5f, 0.5f}, {0, 0}, {120, 120}, W::Art("UI/Popup", "spinner"));
    root->gameObject()->AddComponent<Animator>(controller);
    root->gameObject()->AddComponent<ActivityIndicator>();
    root->gameObject()->SetActive(false);
}
// Builder of the layer template: it turns the given root into a canvas and fills it. The root gets
// its RectTransform first, since the children stretch to fill it.
void BuildLayer(GameObject& root) {
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>()->sortingOrder = LayerSortingOrder;
    Transform* layer = root.transform();
    // Hierarchy order is drawing order: prompts under the dialogs, the busy indicator over all.
    BuildTapPrompt(layer, Settings::TapToPlay, "轻点屏幕开始");
    BuildTapPrompt(layer, PopupManager::TapToReturn, "轻点屏幕再来一次");
    // Under the coin and message popups they open.
    MetaPopupLayer::Build(layer);
    // Each popup covers those built before it. The toolkit help, for example, comes after the
    // toolkit confirm popup, so it appears on top when both are open.
    BuildPlayLevel(layer);
    BuildFinishLevel(layer);
    BuildSuggestScoin(layer);
    BuildToolkitConfirm(layer);
    BuildToolkitHelp(layer);
    BuildNotificationConfirm(layer);
    BuildNotification(layer);
    BuildCommon(layer);
    BuildShowAdsComplete(layer);
    BuildActivityIndicator(layer);
}

// --- the booster help cards --------------------------------------------------------------------------

struct HelpCard {
    // Key under which the card is registered; whoever creates the card must use the same string.
    const char* templateName;
    // Sheet and picture go to W::Art together, so the picture has to exist in that very sheet.
    const char* sheet;
    const char* picture;
    const char* text;
};

// Must keep static lifetime, as the registered builders refer to these entries instead of copying
// them. Durations such as the 20秒 in a text are plain wording, not read from the boosters, so a
// changed duration needs its text edited too.
const HelpCard HelpCards[] = {
    {"ReverseHelp", "Level/Props", "food_reverse", "喝下药剂，转弯的方向立刻反过来：\n原来向右转，现在向左转。"},
    {"ShieldHelp", "Level/Props", "helmet", "戴上头盔，\n撞上岩石时替你挡下一次。"},
    {"MonsterHunterHelp", "UI/Popup", "swords", "一口气赶走\n关卡里所有的怪物。"},
    {"TimeFreezeHelp", "UI/Popup", "snowflake", "怪物被冻住20秒，\n一动也不能动。"},
    {"TimeSlowHelp", "UI/Popup", "hourglass", "怪物放慢脚步25秒，\n轻松从它们身边溜过。"},
    {"SurvivalHelp", "UI/Popup", "heart", "这一关不怕失误：\n撞到了也能接着走。"},
    {"StarEaterHelp", "Level/Props", "star", "马上得到一颗星星，\n终点立刻打开。"},
    {"ImmortalHelp", "UI/Popup", "crown", "20秒内，\n怪物再也伤不到你。"},
    {"StarFragmentEaterHelp", "Level/Props", "star_fragment", "马上集齐星星碎片，\n拼成一颗完整的星星。"},
};

// Unlike the dialogs, a card is left active. The picture, at its largest 170 x 1.08 = 183.6,
// reaches down to about y = -22 and the text begins at -45, so they never overlap.
void BuildHelpCard(GameObject& root, const HelpCard& card) {
    auto* rect = root.AddComponent<RectTransform>();
    rect->FillParent();
    root.AddComponent<CanvasGroup>();
    UIImage* picture = W::Image("Picture", root.transform(), {0.5f, 0.5f}, {0, 70}, {170, 170}, W::Art(card.sheet, card.picture));
    TweenExt::DOScale(picture->transform(), 1.08f, 0.7f)->SetEase(Ease::InOutSine)->SetLoops(-1, LoopType::Yoyo);
    W::Message("Text", root.transform(), {0, -105}, {440, 120}, card.text, 32);
}
} // namespace

// Has to run before the layer or a help card is created from its template.
void PopupLayer::Register() {
    Prefabs::Register(PopupManager::LayerTemplate, BuildLayer);
    MetaPopupLayer::Register();
    // The loop variable must stay a reference: the lambda then refers to the array entry, whereas
    // a copy would be gone by the time the builder runs.
    for (const HelpCard& card : HelpCards)
        Prefabs::Register(card.templateName, [&card](GameObject& root) { BuildHelpCard(root, card); });
}

} // namespace qt
