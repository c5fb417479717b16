/*
 * Builds four dialogs in the popup style under one root object that outlives scene changes. Each
 * goes through Dress, which adds the dialog's component, its name and the shared animator. The
 * buttons get no click handler here: they are children with agreed names and a UISceneWidget, so
 * changing a name means changing the dialog's code too. Ensure puts the layer together and does
 * nothing when one is already there.
 */
#include "app/UIScenesLayer.h"

#include "app/PopupWidgets.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/GoToEvaluate.h"
#include "presentation/MyUIManager.h"
#include "presentation/UICommonDialog.h"
#include "presentation/UIEvaluate.h"
#include "presentation/UIInit.h"
#include "presentation/UIName.h"
#include "presentation/UIResurenge.h"
#include "presentation/UISceneWidget.h"
#include "presentation/UISeeVideo.h"

#include <memory>
#include <string>

namespace qt {

namespace {

using W = PopupWidgets;

/// "Idle" at rest; "show" pops the panel in and comes back to rest, "hide" rests at once.
std::shared_ptr<AnimatorController> PanelController() {
    // Each call makes a new controller, so no two panels share one. "Show" scales from 0.9 to 1 in
    // a quarter of a second, and OutBack carries it slightly past 1 before it settles.
    auto controller = std::make_shared<AnimatorController>("UIScene");
    controller->AddState(UIScene::IdleState, 1, true).AddState("Show", 0.25f, false, UIScene::IdleState);
    controller->AddTrack("Show", PropertyTrack::Of(AnimatedProperty::Scale, {{0, 0.9f}, {0.25f, 1, Ease::OutBack}}));
    controller->SetDefaultState(UIScene::IdleState);
    controller->AddTriggerTransition(UIScene::IdleState, "Show", UIScene::ShowTrigger);
    // Declared without a transition, so firing it moves the panel to no other state and hiding
    // plays no animation.
    controller->AddTrigger(UIScene::HideTrigger);
    return controller;
}

/// A panel in the popups' look, active so the first scene load finds and registers it.
template <class Panel>
W::Frame Dress(Transform* layer, const std::string& name, Vector2 size, const std::string& title) {
    W::Frame frame = W::Build(layer, name, size, title);
    GameObject* root = frame.root->gameObject();
    // The object and its component carry the same name; keep the two equal when adding a panel.
    root->AddComponent<Panel>()->mUIName = name;
    root->AddComponent<Animator>(PanelController());
    root->SetActive(true);
    return frame;
}

/// A widget button: the panel wires its click on its first frame.
void WidgetButton(Transform* body, const char* name, Vector2 position, Vector2 size, const char* face, const char* icon,
                  const std::string& label) {
    // The callback is left empty on purpose, so that the panel's own wiring is the one handler of
    // the click.
    W::LabelButton(name, body, position, size, face, "UI/Popup", icon, label, {})->gameObject()->AddComponent<UISceneWidget>();
}

void CloseWidget(Transform* body) {
    GameObject* close = W::CloseButton(body, {})->gameObject();
    // Named like the other dismissing buttons, so a panel can treat the corner cross as its
    // "Cancel" widget. The message dialog gives the same name to its confirm button.
    close->name = "Cancel";
    close->AddComponent<UISceneWidget>();
}

void BuildEvaluate(Transform* layer) {
    W::Frame frame = Dress<UIEvaluate>(layer, UIName::UIEvaluate, {600, 600}, "给个好评");
    frame.root->gameObject()->AddComponent<GoToEvaluate>();
    // Steps of 90 from -180 put the stars at -180, -90, 0, 90 and 180, centred in the panel and
    // named "Star1" to "Star5".
    for (int i = 0; i < 5; ++i)
        W::Image("Star" + std::to_string(i + 1), frame.body, {0.5f, 0.5f}, {-180.0f + 90 * i, 150}, {84, 84},
                 W::Art("UI/Popup", "star_big"));
    W::Message("Message", frame.body, {0, 20}, {480, 130}, "玩得开心吗？\n给我们五星好评，鼓励一下吧！", 34);
    WidgetButton(frame.body, "Go", {0, -110}, {360, 96}, "button_green", "icon_check", "去评价");
    WidgetButton(frame.body, "No", {0, -220}, {360, 96}, "button_orange", nullptr, "以后再说");
}

void BuildCommonDialog(Transform* layer) {
    W::Frame frame = Dress<UICommonDialog>(layer, UIName::UICommondialog, {580, 420}, "提示");
    // The text starts out empty; the dialog reaches it through this reference to fill in its
    // message.
    frame.root->gameObject()->GetComponent<UICommonDialog>()->award_text =
        Ref<Text>(W::Message("award_text", frame.body, {0, 40}, {460, 140}, "", 38));
    WidgetButton(frame.body, "Cancel", {0, -120}, {280, 100}, "button_green", "icon_check", "好的");
}

/// The revival and video offers: a plea, "SeeVideo" and the close button "Cancel".
template <class Panel>
void BuildVideoOffer(Transform* layer, const char* name, const std::string& title, const std::string& plea) {
    // The template argument alone decides the behaviour; both offers share the layout and widget
    // names.
    W::Frame frame = Dress<Panel>(layer, name, {600, 480}, title);
    W::Message("Message", frame.body, {0, 50}, {480, 160}, plea, 36);
    WidgetButton(frame.body, "SeeVideo", {0, -130}, {380, 104}, "button_green", "icon_video", "看视频");
    CloseWidget(frame.body);
}

} // namespace

void UIScenesLayer::Ensure() {
    // UIInit serves as the mark of a finished layer. Since the root persists, later calls end at
    // this search.
    if (FindObjectOfType<UIInit>()) return;
    GameObject* root = GameObject::Create("UIScenes");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = SortingOrder;
    root->AddComponent<MyUIManager>();
    Transform* layer = root->transform();
    BuildEvaluate(layer);
    BuildCommonDialog(layer);
    BuildVideoOffer<UIResurenge>(layer, UIName::UIResurengeDialog, "复活", "看一段视频，\n就能原地复活，接着闯关！");
    BuildVideoOffer<UISeeVideo>(layer, SeeVideo, "免费金币", "看一段视频，\n免费领取金币！");
    // Added last, when the manager and all four panels already exist for it to work with.
    root->AddComponent<UIInit>();
    DontDestroyOnLoad(root);
}

} // namespace qt
